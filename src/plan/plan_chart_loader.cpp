#include "base/program_files.h"
#include "plan/plan_chart.h"

namespace kelvorati::plan {

DebtChartFunction TheDebtChart() {
  using Entry = DebtChartFunction (*)();
  static const DebtChartFunction chart =
      reinterpret_cast<Entry>(ModuleSymbol("plan-chart", "kelvorati_plan_debt_chart"))();
  return chart;
}

}  // namespace kelvorati::plan
