#include <cmath>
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
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

// Months are whole when the payments per year divide 12; otherwise one decimal is enough, where
// the plain format would show every digit of the single-precision fraction (4.800000190734863).
double MonthsShown(float months) {
  // + 0.0 turns a -0.0 from rounding a tiny negative remainder into 0.
  return std::round(static_cast<double>(months) * 10) / 10 + 0.0;
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kRepaymentDurationCalculation{
    '0', " <0> HYPOTHEKENTILGUNGSDAUER      ", " <0> HYPOTHEKENTILGUNGSDAUER      ",
     " <0> Hypothekentilgungsdauer", RepaymentDuration};

EntryPoint RepaymentDuration(Program& program) {
  program.screen.StartClock();
  DrawFrameScreen(program);
  TextDisplay& text = program.text();
  WriteAt(text, 3, 25, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kRepaymentDurationCalculation.title));

  RunEntryFormWith(program,
                   {{"Höhe der Hypothek          : ", " DM"},
                    {"eff. Jahreszinssatz        : ", " %"},
                    {"Jahrestilgungssatz         : ", " %"},
                    {"Anz. der Zahlungen im Jahr : ", " Zahl"}},
                   kPeriodFormHint);

  const MortgageTerms terms = ReadMortgageTerms(program);
  if (terms.mortgage == 0) return EntryPoint::MainMenu;

  // Inputs that cannot be computed are refused before the screen claims to be computing.
  const RepaymentDurationResult result = ComputeOrRefuse(program, CheckRepaymentDurationTerms(terms), [&] {
    return WhileComputing(program, 25, [&] { return ComputeRepaymentDuration(terms); });
  });
  if (result.outcome == PeriodOutcome::kDone) {
    WriteAt(text, 20, 5, Colour::LightGreen, Colour::Black,
            "DIE RATEN BETRAGEN         DM        " + FormatMask(result.instalment, "########.##"));
    float wholeYears = result.wholeYears;
    double months = MonthsShown(result.months);
    // With many payments a year the last one can fall within a tenth of a month of the year's
    // end: 14 years and 11.97 months read as 15 years and 0 months, never as 12 months.
    if (months >= 12) {
      wholeYears += 1;
      months = 0;
    }
    WriteAt(text, 18, 5, Colour::LightGreen, Colour::Black,
            "DIE HYPOTHEK IST NACH........" + FormatPlain(wholeYears) + "JAHREN");
    WriteAt(text, 18, 45, Colour::LightGreen, Colour::Black,
            "UND........." + FormatPlain(months) + "MONATEN GETILGT ");
    program.platform.Tone(3000, 2);
  }

  ShowStandardKeyLine(program);
  return RunStandardKeyLoop(program, RepaymentDuration, 31);
}

}  // namespace kelvorati
