/*
 * Turns the outcome of a period computation into the message for the form, taking the limits from
 * the computation's own constants so that text and check cannot drift apart.
 */
#include "calculations/mortgage/mortgage_form.h"

#include <string>

#include "finance/repayment_plans.h"
#include "base/cp437.h"

namespace kelvorati {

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
    // A finished computation has nothing to explain and gives the empty string after the switch.
    case PeriodOutcome::kDone:
      break;
  }
  return {};
}

}  // namespace kelvorati
