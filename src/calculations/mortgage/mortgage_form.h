#pragma once

// What the mortgage calculations (7, 8, 9 and 0) share around their forms: filling the form slots
// from one table of labels and units, and refusing figures that cannot be computed with one
// message per reason in row 21.

#include <initializer_list>
#include <string>
#include <string_view>

#include "finance/mortgage_periods.h"
#include "calculations/mortgage/period_screen.h"

namespace kelvorati {
struct Program;

// A field of a form: its label and unit, written in the source as UTF-8.
struct FormField {
  std::string_view label;
  std::string_view unit;
};

// The first two fields of calculations 7, 8 and 9, labelled alike.
inline constexpr FormField kMortgageField{"Höhe der Hypothek         : ", " DM"};
inline constexpr FormField kInterestRateField{"eff.Jahreszinssatz        : ", " %"};

// The hint lines under the forms of the plans (7, 8) and of the one-result calculations (9, 0).
inline constexpr std::string_view kPlanFormHint =
    " Reale Werte eingeben! Nächste Eingabezeile = ENTER       ESC zum rechnen.    ";
inline constexpr std::string_view kPeriodFormHint =
    " Reale Werte eingeben ! Nächste Eingabezeile = ENTER      ESC zum rechnen .  ";

// The form with these fields under the hint line (row 23, white on blue; UTF-8 like the fields);
// returns when the user leaves it with Esc, with the typed texts in FieldValues and the colour
// yellow on black.
void RunMortgageForm(Program& program, std::initializer_list<FormField> fields, std::string_view hint);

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
