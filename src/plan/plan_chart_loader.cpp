#include "base/program_files.h"
#include "plan/plan_chart.h"

namespace kelvorati::plan {

DebtChartFunction TheDebtChart() {
  static const DebtChartFunction chart =
      ModuleFunction<DebtChartFunction>("plan-chart", "kelvorati_plan_debt_chart");
  return chart;
}

}  // namespace kelvorati::plan
