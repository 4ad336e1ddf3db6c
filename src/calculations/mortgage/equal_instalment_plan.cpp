#include "calculations/mortgage/mortgage_calculations.h"
#include "calculations/mortgage/repayment_plan_screen.h"

namespace kelvorati {
namespace {

// Before any plan slot 1 is 0, and the chart screen says itself that there is nothing to chart.
std::optional<EntryPoint> ChartOfEqualInstalmentPlan(Program& program) {
  SetPlanChartValues(program);
  return HandPlanToChart(program, kEqualInstalmentPlanCalculation);
}

const RepaymentPlanKind kEqualInstalmentPlan{
    kEqualInstalmentPlanCalculation,
    12,
    12,
    {"Bei dem Hypothekentilgungsplan II haben Sie die", "Möglichkeit die Hypothekentilgung II als Fort-",
     "-schreibung sofort auf dem Drucker auszugeben,", "oder die Hypothekentilgung II auf dem Bildschirm ",
     "6-jahresweise per Tastendruck weiterzublättern"},
    ComputeEqualInstalmentPlan,
    ChartOfEqualInstalmentPlan,
};

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kEqualInstalmentPlanCalculation{
    '8', " <8> HYPOTHEKENTILGUNGSPLAN II    ", " <8> HYPOTHEKENTILGUNGSPLAN II    ",
     " <8> Hypothekentilgung bei gleichbleibenden Tilgungsraten", EqualInstalmentPlan, "<8> HYPOT-TILG2",
     {"Zinsen", "Kapital"}};

EntryPoint EqualInstalmentPlan(Program& program) {
  return RunRepaymentPlan(program, kEqualInstalmentPlan);
}

}  // namespace kelvorati
