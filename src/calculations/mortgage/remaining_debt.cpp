#include <string>

#include "finance/arithmetic.h"
#include "calculations/mortgage/mortgage_calculations.h"
#include "calculations/mortgage/mortgage_form.h"
#include "finance/mortgage_periods.h"
#include "calculations/mortgage/period_screen.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "shell/calculation_keys.h"
#include "shell/entry_form.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

// This screen's key line says QUIT where the others say QUITT.
void ShowRemainingDebtKeyLine(Program& program) {
  ShowKeyLine(program, " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UIT - ENDE KELVORATI 4.0  "_cp,
              {{4, 'H'}, {13, 'G'}, {23, 'N'}, {43, 'M'}, {51, 'Q'}});
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kRemainingDebtCalculation{
    '9', " <9> HYPOTHEKENRESTSCHULD         ", " <9> HYPOTHEKENRESTSCHULD         ",
     " <9> Hypothekenrestschuld", RemainingDebt};

EntryPoint RemainingDebt(Program& program) {
  program.screen.StartClock();
  DrawFrameScreen(program);
  TextDisplay& text = program.text();
  WriteAt(text, 3, 27, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kRemainingDebtCalculation.title));

  RunEntryFormWith(program,
                   {kMortgageField,
                    kInterestRateField,
                    {"eff.Jahrestilgungssatz    : ", " %"},
                    {"Anzahl Zahlungen im Jahr  : ", " Zahl"},
                    {"Restschuld nach .......   : ", " Jahre"}},
                   kPeriodFormHint);

  const MortgageTerms terms = ReadMortgageTerms(program);
  const float years = FieldNumber(program, 5);
  if (terms.mortgage == 0) return EntryPoint::MainMenu;

  // Inputs that cannot be computed are refused before the screen claims to be computing.
  const RemainingDebtResult result = ComputeOrRefuse(program, CheckRemainingDebtTerms(terms, years), [&] {
    return WhileComputing(program, 28, [&] { return ComputeRemainingDebt(terms, years); });
  });
  if (result.outcome == PeriodOutcome::kDone) {
    // The debt is a single-precision result: one beyond its range overflows when it is stored,
    // before anything is shown, and goes to the trap like every other overflow (its digits would
    // otherwise run across the frame into the next row).
    ToSingle(result.debt);
    WriteAt(text, 20, 5, Colour::LightGreen, Colour::Black, "DIE RATEN BETRAGEN          DM");
    WriteAt(text, 20, 37, Colour::LightGreen, Colour::Black,
            FormatMask(ToSingle(result.instalment), "########.##"));
    // The years are written with the digits typed: all sixteen of a single such as 10.3
    // (10.30000019073486) would run under the debt, which overwrites them from column 37.
    WriteAt(text, 18, 5, Colour::LightGreen, Colour::Black,
            "RESTSCHULD NACH" + FormatPlainShortest(years) + "JAHREN   DM");
    // The debt is shown as carried, in double: rounded to single first, debts such as 99916.67 and
    // -190917.35 would come out one cent off. The largest ones would reach the frame.
    WriteAt(text, 18, 37, Colour::LightGreen, Colour::Black,
            FormatMaskWithin(result.debt, "########.##", 43));
    program.platform.Tone(3000, 2);
  }

  ShowRemainingDebtKeyLine(program);
  return RunStandardKeyLoop(program, RemainingDebt, 31);
}

}  // namespace kelvorati
