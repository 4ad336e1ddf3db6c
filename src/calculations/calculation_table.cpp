// The calculations as the menu lists them. A new calculation is its screen's file with its row,
// the row's and entry point's declarations in calculations.h, and one line here.
#include "calculations/calculations.h"

namespace kelvorati {
namespace {

const Calculation* const kRows[] = {
    &kRentOrBuyCalculation,     &kAffordabilityCalculation,
    &kValuationCalculation,     &kFinancingCalculation,
    &kCostPlanCalculation,      &kBuildingSavingsCalculation,
    &kAnnuityPlanCalculation,   &kEqualInstalmentPlanCalculation,
    &kRemainingDebtCalculation, &kRepaymentDurationCalculation,
};

const CalculationTable kTable{kRows, ValuationForm};

}  // namespace

const CalculationTable& TheCalculations() {
  return kTable;
}

}  // namespace kelvorati
