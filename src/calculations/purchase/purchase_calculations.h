#pragma once

#include "shell/entry_points.h"

namespace kelvorati {

// The entry points of calculations 1, 3, 4 and 5, one file each here.
EntryPoint RentOrBuy(Program& program);      // 1
EntryPoint Valuation(Program& program);      // 3
EntryPoint ValuationForm(Program& program);  // 3, from its form on
EntryPoint Financing(Program& program);      // 4
EntryPoint CostPlan(Program& program);       // 5

// Each one's row of the calculation table, beside its screen.
extern const Calculation kRentOrBuyCalculation;
extern const Calculation kValuationCalculation;
extern const Calculation kFinancingCalculation;
extern const Calculation kCostPlanCalculation;

}  // namespace kelvorati
