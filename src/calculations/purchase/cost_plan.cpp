// Calculation 5: the cost plan of a new home beside a worked example, with a chart of four groups.
#include <array>
#include <cstdint>
#include <string>

#include "calculations/purchase/purchase_calculations.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "finance/cost_plan_computation.h"
#include "shell/chart_screen.h"
#include "shell/calculation_keys.h"
#include "shell/entry_form.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {

namespace {

// Draws a cost form with a worked example beside it, reads six amounts, adds them to a total and
// offers the result keys. CostPlan runs the sequence: DrawExample paints the fixed column, the
// entry form fills a local CostPlanCase, and ComputePlanTotal supplies the figure for row 20. That
// case lives only as long as the call, so HandToChart copies its four group values into the shared
// Program before control passes to the chart screen. The example is literal text: its six amounts
// add up to 427900, and 7700 is 7% of 110000, so changing one amount means changing the total too.
void DrawExample(TextDisplay& text) {
  WriteAt(text, 3, 22, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kCostPlanCalculation.title));
  WriteAt(text, 6, 2, Colour::White, Colour::Black,
          "  GRUNDSTÜCK                          IHRE PLANUNG              BEISPIEL²  "_cp);
  const struct {
    int row;
    const char* amount;
  } example[] = {{7, "110000.-"}, {9, "  7700.-"}, {11, " 50000.-"},
                 {13, "220000.-"}, {15, "  5000.-"}, {17, " 35200.-"}};
  for (const auto& line : example) WriteAt(text, line.row, 62, Colour::Yellow, Colour::Black, line.amount);
  WriteAt(text, 20, 4, Colour::LightGreen, Colour::Black,
          "GESAMTKOSTEN                                               427900.-");
  WriteAt(text, 10, 6, Colour::Yellow, Colour::Black, "(rund 7% des Kaufpreises)");
  WriteAt(text, 12, 4, Colour::Yellow, Colour::Black, "BAUKOSTEN");
  WriteAt(text, 14, 6, Colour::Yellow, Colour::Black, "(370-400 DM je cbm Raum)");
  WriteAt(text, 16, 6, Colour::Yellow, Colour::Black, "(6-10 DM je m²)"_cp);
  WriteAt(text, 18, 6, Colour::Yellow, Colour::Black, "(Beispiele siehe INFO)");
}

// ChartValues is filled from index 1 while the computed array starts at 0, so groups[0] lands in
// ChartValues[1] and groups[3] in ChartValues[4]. The chart is named from the same Calculation row
// that holds the four group labels, whose order has to match these values.
void HandToChart(Program& program, const CostPlanCase& c) {
  const std::array<int32_t, 4> groups = CostPlanChartValues(c);
  for (size_t k = 1; k <= 4; ++k) program.ChartValues[k] = groups[k - 1];
  NameChart(program, kCostPlanCalculation);
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kCostPlanCalculation{
    '5', "*<5> KOSTENPLAN FÜR IHR EIGENHEIM ", " <5> KOSTENPLAN FÜR IHR EIGENHEIM ",
     "<5> KOSTENPLAN FÜR IHR EIGENHEIM", CostPlan, "<5> KOSTENPLAN",
     {"Kaufpr/Erwerbskst.", "Erschließungskst.", "Baukosten", "Außenanl/Nebenkst."}};

EntryPoint CostPlan(Program& program) {
  TextDisplay& text = program.text();
  program.screen.StartClock();
  DrawFrameScreen(program);
  CostPlanCase c;
  DrawExample(text);

  RunEntryFormWith(program,
                   {{"==>Kaufpreis (unerschlossen)        : ", " DM"},
                    {"==>Erwerbskosten: Makler etc.       : ", " DM"},
                    {"==>Erschließungskosten(80-100 DM/m²): ", " DM"},
                    {"==>Reine Baukosten                  : ", " DM"},
                    {"==>Außenanlagen:Garten etc.         : ", " DM"},
                    {"==>Baunebenkosten                   : ", " DM"}},
                   kEntryFormHint);
  // The order here must follow the form rows above, because field k is stored through fields[k -
  // 1]: row 3, the site costs, goes to fields[2]. A swapped pair would still compile and put
  // amounts under the wrong heading.
  float* const fields[] = {&c.landPrice,         &c.acquisitionCosts, &c.siteCosts,
                           &c.constructionCosts, &c.gardenCosts,      &c.incidentalCosts};
  for (int k = 1; k <= 6; ++k) *fields[k - 1] = FieldNumber(program, k);

  // A land price of zero leaves for the menu before anything is computed; the other five amounts
  // may be zero.
  if (c.landPrice == 0) return EntryPoint::MainMenu;
  ComputePlanTotal(c);
  // Written into the example line, between its label and the example's total.
  WriteAt(text, 20, 40, Colour::LightGreen, Colour::Black, FormatPlain(c.planTotal));

  // The numbers are screen columns of the letters, with the text starting at column 2: H is its
  // third character and so stands in column 4. Rewording the line means counting them again.
  ShowKeyLine(program, " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UIT - ENDE KELVORATI 4.0  "_cp,
              {{4, 'H'}, {13, 'G'}, {23, 'N'}, {43, 'M'}, {51, 'Q'}});
  for (;;) {
    Key key = program.platform.PollUntilKey();
    if (key.IsLetter('G')) {
      HandToChart(program, c);
      return EntryPoint::ChartScreen;
    }
    if (auto next = StandardResultKey(program, key, CostPlan)) return *next;
  }
}

}  // namespace kelvorati
