#pragma once

#include "shell/entry_points.h"

namespace kelvorati {

// The entry points of calculations 2, 6, 7, 8, 9 and 0, one file each here.
EntryPoint Affordability(Program& program);        // 2
EntryPoint BuildingSavings(Program& program);      // 6
EntryPoint AnnuityPlan(Program& program);          // 7
EntryPoint EqualInstalmentPlan(Program& program);  // 8
EntryPoint RemainingDebt(Program& program);        // 9
EntryPoint RepaymentDuration(Program& program);    // 0

// Each one's row of the calculation table, beside its screen.
extern const Calculation kAffordabilityCalculation;
extern const Calculation kBuildingSavingsCalculation;
extern const Calculation kAnnuityPlanCalculation;
extern const Calculation kEqualInstalmentPlanCalculation;
extern const Calculation kRemainingDebtCalculation;
extern const Calculation kRepaymentDurationCalculation;

}  // namespace kelvorati
