#pragma once

namespace kelvorati {
struct Program;

// Empties the chart slots' values and labels and the chart's working copies; the title stays.
void ClearChartData(Program& program);
}  // namespace kelvorati
