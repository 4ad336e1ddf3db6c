#pragma once

// What the mortgage calculations (7, 8, 9 and 0) share around their forms: the fields and the hint
// they label alike, and refusing figures that cannot be computed with one message per reason in
// row 21.

#include <string>
#include <string_view>

#include "finance/mortgage_periods.h"
#include "calculations/mortgage/period_screen.h"
#include "shell/entry_form.h"

namespace kelvorati {
struct Program;

// The first two fields of calculations 7, 8 and 9, labelled alike.
inline constexpr FormField kMortgageField{"Höhe der Hypothek         : ", " DM"};
inline constexpr FormField kInterestRateField{"eff.Jahreszinssatz        : ", " %"};

// The hint line under the forms of the one-result calculations (9, 0); the plans have the common one.
inline constexpr std::string_view kPeriodFormHint =
    " Reale Werte eingeben ! Nächste Eingabezeile = ENTER      ESC zum rechnen .  ";

// Why figures were not computed, in CP437.
std::string RefusalMessage(PeriodOutcome outcome);

// Computes when `checked` lets it; says why in row 21 when either the check or the computation
// itself refuses. The result's `outcome` tells which it was.
template <typename Compute>
auto ComputeOrRefuse(Program& program, PeriodOutcome checked, Compute compute) -> decltype(compute()) {
  decltype(compute()) result{};
  result.outcome = checked;
  if (checked == PeriodOutcome::kDone) result = compute();
  if (result.outcome != PeriodOutcome::kDone) SayRefused(program, RefusalMessage(result.outcome));
  return result;
}

}  // namespace kelvorati
