/*
 * Checks calculation 5, which adds six cost items to one total and can hand them on as four groups
 * for a chart. Most of the tests type a key script into a headless run and read the screen cells
 * and colour attributes it leaves. One calls CostPlan directly instead, so that the chart data in
 * Program can be examined before the chart screen runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "calculations/calculations.h"
#include "calculations/purchase/purchase_form.h"
#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::FormKeys;
using test_support::HeadlessRun;
using test_support::TextAt;

// The six items add up to 427900, the same figure as the printed example. The menu digit is left
// out so that the keys serve both a full run and a direct CostPlan call.
const std::string kExample = FormKeys({"110000", "7700", "50000", "220000", "5000", "35200"});

TEST(CostPlan, TotalIsWrittenIntoTheExampleLine) {
  HeadlessRun run("5" + kExample);
  EXPECT_EQ(TextAt(run, 3, 22, "<5> KOSTENPLAN FÜR IHR EIGENHEIM"), "<5> KOSTENPLAN FÜR IHR EIGENHEIM");
  EXPECT_EQ(TextAt(run, 6, 2, "  GRUNDSTÜCK                          IHRE PLANUNG              BEISPIEL²  "), "  GRUNDSTÜCK                          IHRE PLANUNG              BEISPIEL²  ");
  EXPECT_EQ(TextAt(run, 11, 3, "==>Erschließungskosten(80-100 DM/m²): 50000     DM"), "==>Erschließungskosten(80-100 DM/m²): 50000     DM");
  EXPECT_EQ(TextAt(run, 17, 62, " 35200.-"), " 35200.-");
  EXPECT_EQ(TextAt(run, 16, 6, "(6-10 DM je m²)"), "(6-10 DM je m²)");
  // A blank, the digits in columns 41–46 and a blank, between the label and the example's total,
  // which stays where the line's own text puts it (columns 63–70).
  const std::string total_line =
      "GESAMTKOSTEN" + std::string(24, ' ') + " 427900 " + std::string(15, ' ') + "427900.-";
  EXPECT_EQ(TextAt(run, 20, 4, total_line), total_line);
  EXPECT_EQ(run.Attr(20, 41), 0x0A);
  EXPECT_TRUE(run.platform->Tones().empty());
  EXPECT_EQ(TextAt(run, 23, 2, " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UIT - ENDE KELVORATI 4.0  "), " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UIT - ENDE KELVORATI 4.0  ");
  for (int col : {4, 13, 23, 43, 51}) EXPECT_EQ(run.Attr(23, col), 0x1E) << col;
}

TEST(CostPlan, FractionsShowInThePlainFormat) {
  // Empty fields count as 0, so the total is 1000.5 + .25 = 1000.75, shown with a blank on either
  // side.
  HeadlessRun run("5" + FormKeys({"1000.5", "", "", "", "", ".25"}));
  EXPECT_EQ(TextAt(run, 20, 40, " 1000.75 "), " 1000.75 ");
}

TEST(CostPlan, NoLandPriceGoesBackToTheMenu) {
  // Only the first field is empty, so it alone causes the return. Row 16 belongs to the menu; the
  // calculation's own title stands in row 3.
  HeadlessRun run("5" + FormKeys({"", "7700", "50000", "220000", "5000", "35200"}));
  EXPECT_EQ(TextAt(run, 16, 5, "<5> KOSTENPLAN FÜR IHR EIGENHEIM "), "<5> KOSTENPLAN FÜR IHR EIGENHEIM ");
}

struct ChartCase {
  std::string form;
  std::array<int32_t, 4> values;
};

TEST(CostPlan, GHandsFourRoundedGroupsToTheChartScreen) {
  // Slot 1 joins items one and two, slot 4 items five and six: 110000 + 7700 = 117700 and 5000 +
  // 35200 = 40200. Items three and four stand alone.
  const ChartCase cases[] = {
      {kExample, {117700, 50000, 220000, 40200}},
      {FormKeys({"1000.5", "", "", "", "", ""}), {1000, 0, 0, 0}},    // a half goes to the even neighbour
      {FormKeys({"1001.5", "", "2.5", "3.5", ".5", ""}), {1002, 2, 4, 0}},
      {FormKeys({"1", "", "", "", "1.75", "2.25"}), {1, 0, 0, 4}},
  };
  for (const ChartCase& c : cases) {
    std::ostringstream out;
    HeadlessPlatform platform(ParseKeyScript(c.form + "g"), test_support::kTestClock, out);
    Program program(platform);
    EXPECT_EQ(CostPlan(program), EntryPoint::ChartScreen) << c.form;
    // Chart slots count from 1, the expected array from 0.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(program.ChartValues[k], c.values[k - 1]) << c.form << " slot " << k;
    EXPECT_EQ(program.ChartTitle, "<5> KOSTENPLAN");
    // Labels are held as CP437 bytes, so they are converted before the comparison with UTF-8
    // literals.
    EXPECT_EQ(cp437::ToUtf8(program.ChartLabels[1]), "Kaufpr/Erwerbskst.");
    EXPECT_EQ(cp437::ToUtf8(program.ChartLabels[2]), "Erschließungskst.");
    EXPECT_EQ(cp437::ToUtf8(program.ChartLabels[3]), "Baukosten");
    EXPECT_EQ(cp437::ToUtf8(program.ChartLabels[4]), "Außenanl/Nebenkst.");
  }
}

TEST(CostPlan, ChartScreenListsTheHandedOverGroups) {
  HeadlessRun run("5" + kExample + "g");
  const char* const lines[] = {"Kaufpr/Erwerbskst.", "Erschließungskst.", "Baukosten", "Außenanl/Nebenkst."};
  const char* const values[] = {" 117700 ", " 50000 ", " 220000 ", " 40200 "};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(TextAt(run, 16 + k, 20, lines[k]), lines[k]);
    EXPECT_EQ(TextAt(run, 16 + k, 50, values[k]), values[k]);
  }
}

}  // namespace
}  // namespace kelvorati
