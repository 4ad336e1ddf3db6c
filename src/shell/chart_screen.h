#pragma once

#include "shell/entry_points.h"

namespace kelvorati {
struct Program;

enum class ChartKind { Bar, Pie };

// Switches to graphics mode and draws the chart of the slots' values; the clock stops.
void DrawChart(Program& program, ChartKind kind);

// Puts a calculation's chart title and labels into the chart slots, beside the values it has put
// there itself.
void NameChart(Program& program, const Calculation& calculation);

// Empties the chart slots' values and labels and the chart's working copies; the title stays.
void ClearChartData(Program& program);
}  // namespace kelvorati
