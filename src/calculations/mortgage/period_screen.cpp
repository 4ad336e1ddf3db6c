#include "calculations/mortgage/period_screen.h"

#include <string>

#include "finance/arithmetic.h"
#include "finance/mortgage_periods.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "shell/entry_form.h"
#include "shell/program.h"

namespace kelvorati {

MortgageTerms ReadMortgageTerms(const Program& program) {
  MortgageTerms terms;
  terms.mortgage = FieldNumber(program, 1);
  terms.interestRate = FieldNumber(program, 2);
  terms.repaymentRate = FieldNumber(program, 3);
  terms.paymentsPerYear = FieldNumber(program, 4);
  return terms;
}

void ShowComputing(Program& program) {
  WriteAt(program.text(), 11, 50, Colour::LightGreen, Colour::Black, "Der Computer rechnet.....");
  // The periods may take a moment: show the indicator before they start.
  program.platform.Refresh();
}

void HideComputing(Program& program, int blanks) {
  WriteAt(program.text(), 11, 50, Colour::LightGreen, Colour::Black,
          std::string(static_cast<size_t>(blanks), ' '));
}

void SayRefused(Program& program, std::string_view message) {
  // Padded to the width of the G message, so either one wipes out the other.
  constexpr size_t kMessageWidth = 73;
  std::string line(message);
  if (line.size() < kMessageWidth) line.append(kMessageWidth - line.size(), ' ');
  WriteAt(program.text(), 21, 5, Colour::LightGreen, Colour::Black, Blink::On, line);
}

}  // namespace kelvorati
