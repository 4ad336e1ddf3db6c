#include "calculations/calculations.h"
#include "calculations/mortgage/repayment_plan_screen.h"

namespace kelvorati {
namespace {

// Before any plan slot 1 is 0, and the chart screen says itself that there is nothing to chart.
std::optional<EntryPoint> ChartOfEqualInstalmentPlan(Program& program) {
  SetPlanChartValues(program);
  return HandPlanToChart(program, "<8> HYPOT-TILG2");
}

constexpr RepaymentPlanKind kEqualInstalmentPlan{
    EntryPoint::EqualInstalmentPlan,
    " <8> Hypothekentilgung bei gleichbleibenden Tilgungsraten",
    12,
    12,
    {"Bei dem Hypothekentilgungsplan II haben Sie die", "Möglichkeit die Hypothekentilgung II als Fort-",
     "-schreibung sofort auf dem Drucker auszugeben,", "oder die Hypothekentilgung II auf dem Bildschirm ",
     "6-jahresweise per Tastendruck weiterzublättern"},
    ComputeEqualInstalmentPlan,
    ChartOfEqualInstalmentPlan,
};

}  // namespace

EntryPoint EqualInstalmentPlan(Program& program) {
  return RunRepaymentPlan(program, kEqualInstalmentPlan);
}

}  // namespace kelvorati
