#pragma once

#include "calculations/mortgage/mortgage_calculations.h"
#include "calculations/purchase/purchase_calculations.h"
#include "shell/entry_points.h"

namespace kelvorati {

// The table of the ten calculations, in the menu's order.
const CalculationTable& TheCalculations();

}  // namespace kelvorati
