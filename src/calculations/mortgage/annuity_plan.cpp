#include "calculations/mortgage/mortgage_calculations.h"
#include "calculations/mortgage/repayment_plan_screen.h"
#include "calculations/mortgage/schedule_output.h"
#include "screen/line_output.h"
#include "shell/program.h"

namespace kelvorati {
namespace {

// This calculation checks for a plan itself, where calculation 8 leaves it to the chart screen.
std::optional<EntryPoint> ChartOfAnnuityPlan(Program& program) {
  SetPlanChartValues(program);
  if (program.ChartValues[2] != 0) return HandPlanToChart(program, kAnnuityPlanCalculation);
  TextDisplay& text = program.text();
  text.SetColour(Colour::LightGreen, Colour::Black, Blink::On);
  text.ClearScreen();
  WriteAt(text, 7, 12, Colour::LightGreen, Colour::Black, Blink::On,
          "Keine Werte vorhanden, bitte erst Daten eingeben ");
  ScheduleKeyLine(program);
  return std::nullopt;
}

const RepaymentPlanKind kAnnuityPlan{
    kAnnuityPlanCalculation,
    12,
    11,
    {"Bei dem Hypothekentilgungsplan haben Sie die", "Möglichkeit die Hypothekentilgung als Fort-",
     "-schreibung sofort auf dem Drucker auszugeben,", "oder die Hypothekentilgung auf dem Bildschirm ",
     "6-jahresweise per Tastendruck weiterzublättern"},
    ComputeAnnuityPlan,
    ChartOfAnnuityPlan,
};

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kAnnuityPlanCalculation{
    '7', " <7> HYPOTHEKENTILGUNGSPLAN I     ", " <7> HYPOTHEKENTILGUNGSPLAN I     ",
     " <7> Hypothekentilgung bei gleichbleibender Annuität", AnnuityPlan, "<7> HYPOTH.TILG",
     {"Zinsen", "Kapital"}};

EntryPoint AnnuityPlan(Program& program) {
  return RunRepaymentPlan(program, kAnnuityPlan);
}

}  // namespace kelvorati
