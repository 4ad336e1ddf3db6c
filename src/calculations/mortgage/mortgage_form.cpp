#include "calculations/mortgage/mortgage_form.h"

#include <string>

#include "finance/repayment_plans.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "shell/entry_form.h"
#include "shell/program.h"

namespace kelvorati {

void RunMortgageForm(Program& program, std::initializer_list<FormField> fields, std::string_view hint) {
  int k = 0;
  for (const FormField& field : fields) {
    ++k;
    program.FieldLabels[static_cast<size_t>(k)] = cp437::FromUtf8(field.label);
    program.FieldUnits[static_cast<size_t>(k)] = cp437::FromUtf8(field.unit);
  }
  WriteAt(program.text(), 23, 2, Colour::White, Colour::Blue, cp437::FromUtf8(hint));
  program.text().SetColour(Colour::Yellow, Colour::Black);
  program.FieldCount = k;
  RunEntryForm(program);
  program.text().SetColour(Colour::Yellow, Colour::Black);
}

std::string RefusalMessage(PeriodOutcome outcome) {
  switch (outcome) {
    case PeriodOutcome::kNoPaymentsPerYear:
      return "Anzahl der Zahlungen im Jahr muß größer als 0 sein !!!"_cp;
    case PeriodOutcome::kNoRepayment:
      return "Ohne Tilgung wird die Hypothek nie getilgt !!!";
    case PeriodOutcome::kTooManyPeriods:
      return "Mehr als " + std::to_string(kMaxPeriods) + " Zahlungen sind nicht berechenbar !!!";
    case PeriodOutcome::kNotRepaidInPeriods:
      return "Die Hypothek ist in " + std::to_string(kMaxPeriods) + " Zahlungen nicht getilgt !!!";
    case PeriodOutcome::kNotRepaidInYears:
      return "Die Hypothek ist in " + std::to_string(kMaxPlanYears) + " Jahren nicht getilgt !!!";
    case PeriodOutcome::kDone:
      break;
  }
  return {};
}

}  // namespace kelvorati
