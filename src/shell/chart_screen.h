#pragma once

namespace kelvorati {
struct Program;

enum class ChartKind { Bar, Pie };

// Switches to graphics mode and draws the chart of the slots' values; the clock stops.
void DrawChart(Program& program, ChartKind kind);

// Empties the chart slots' values and labels and the chart's working copies; the title stays.
void ClearChartData(Program& program);
}  // namespace kelvorati
