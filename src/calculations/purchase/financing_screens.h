#pragma once

#include "shell/entry_points.h"

namespace kelvorati {

struct FinancingCase;
struct Program;

// Calculation 4's second screen: the financing means, subsidies, tax items and the monthly burden
// typed into a fixed mask under the cost screen's total, then its key loop (D prints the report).
EntryPoint FinancingBurden(Program& program, FinancingCase& c);

}  // namespace kelvorati
