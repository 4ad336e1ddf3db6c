#pragma once

#include "shell/entry_points.h"

namespace kelvorati {

// Entry points of the ten calculations (one file each below purchase/ and mortgage/).
EntryPoint RentOrBuy(Program& program);            // 1
EntryPoint Affordability(Program& program);        // 2
EntryPoint Valuation(Program& program);            // 3
EntryPoint ValuationForm(Program& program);        // 3, from its form on
EntryPoint Financing(Program& program);            // 4
EntryPoint CostPlan(Program& program);             // 5
EntryPoint BuildingSavings(Program& program);      // 6
EntryPoint AnnuityPlan(Program& program);          // 7
EntryPoint EqualInstalmentPlan(Program& program);  // 8
EntryPoint RemainingDebt(Program& program);        // 9
EntryPoint RepaymentDuration(Program& program);    // 0

// Each calculation's row, beside its screen.
extern const Calculation kRentOrBuyCalculation;
extern const Calculation kAffordabilityCalculation;
extern const Calculation kValuationCalculation;
extern const Calculation kFinancingCalculation;
extern const Calculation kCostPlanCalculation;
extern const Calculation kBuildingSavingsCalculation;
extern const Calculation kAnnuityPlanCalculation;
extern const Calculation kEqualInstalmentPlanCalculation;
extern const Calculation kRemainingDebtCalculation;
extern const Calculation kRepaymentDurationCalculation;

// The table of the ten, in the menu's order.
const CalculationTable& TheCalculations();

}  // namespace kelvorati
