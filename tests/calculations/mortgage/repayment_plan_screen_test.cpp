#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "charts/frame_probe.h"
#include "base/colour.h"
#include "support/files.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::CountColour;
using test_support::HeadlessRun;

// From the menu: calculation 7 or 8, B or J, and the four fields left with Esc.
std::string Plan(char calculation, const char* destination, const std::string& mortgage,
                 const std::string& interest, const std::string& repayment, const std::string& year) {
  return std::string(1, calculation) + destination + mortgage + "{Enter}" + interest + "{Enter}" + repayment +
         "{Enter}" + year + "{Esc}";
}
const std::string kAnnuityExample = Plan('7', "b", "120000", "8.15", "1", "1992");
const std::string kInstalmentExample = Plan('8', "b", "40000", "8.25", "1", "1992");
// The 29 rows of the annuity example fill five pages and four rows of a sixth.
const std::string kAnnuityPages = kAnnuityExample + "xxxxx";

std::string Pages(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

const std::string kKeyLine = "  Rechnung auf (B)ildschirm oder (D)rucker ?  (G)rafik (M)enü (Q)uitt (H)ilfe ";

TEST(RepaymentPlanScreen, ChoiceScreensOfBothCalculations) {
  HeadlessRun seven("7");
  EXPECT_EQ(seven.Row(3, 12, 63), " <7> Hypothekentilgung bei gleichbleibender Annuität");
  EXPECT_EQ(seven.Row(7, 20, 63), "Bei dem Hypothekentilgungsplan haben Sie die");
  EXPECT_EQ(seven.Row(14, 20, 59), "Buchstaben: (B)ildschirm oder (D)rucker.");
  EXPECT_EQ(seven.Row(17, 20, 46), "des Hauptmenüs ( Taste I ).");
  EXPECT_EQ(seven.Attr(14, 33), Attribute(Colour::LightRed, Colour::Black));
  EXPECT_EQ(seven.Attr(14, 51), Attribute(Colour::LightRed, Colour::Black));
  EXPECT_EQ(seven.Attr(14, 34), Attribute(Colour::Yellow, Colour::Black));
  EXPECT_EQ(seven.Row(23, 2, 79), kKeyLine);

  HeadlessRun eight("8");
  EXPECT_EQ(eight.Row(3, 12, 68), " <8> Hypothekentilgung bei gleichbleibenden Tilgungsraten");
  EXPECT_EQ(eight.Row(10, 20, 68), "oder die Hypothekentilgung II auf dem Bildschirm ");
  EXPECT_EQ(eight.Row(23, 2, 79), kKeyLine);
}

TEST(RepaymentPlanScreen, FormUnderTheTitleAndItsHint) {
  HeadlessRun seven("7b");
  // Calculation 7 puts its title one column further left on the form than on the choice screen.
  EXPECT_EQ(seven.Row(3, 11, 62), " <7> Hypothekentilgung bei gleichbleibender Annuität");
  EXPECT_EQ(seven.Row(7, 3, 30), "Höhe der Hypothek         : ");
  EXPECT_EQ(seven.Row(13, 3, 30), "Ab Jahr                   : ");
  EXPECT_EQ(seven.Row(23, 2, 79),
            " Reale Werte eingeben! Nächste Eingabezeile = ENTER       ESC zum rechnen.    ");
  HeadlessRun eight("8b");
  EXPECT_EQ(eight.Row(3, 12, 68), " <8> Hypothekentilgung bei gleichbleibenden Tilgungsraten");
}

TEST(RepaymentPlanScreen, AnnuityPlanPagesFiveYearsThenShowsTheSummary) {
  // The first page waits for a key with the column header above it.
  HeadlessRun first(kAnnuityExample);
  EXPECT_EQ(first.Row(15, 2, 79),
            " JAHR    HYPOTHEK      ZINSEN    TILGUNG     ANNUITÄT  MONATL.RATE  RESTSCHULD");
  EXPECT_EQ(first.Attr(15, 2), Attribute(Colour::Black, Colour::Brown));
  EXPECT_EQ(first.Row(16, 2, 79),
            " 1992    120000.00     9780.00     1200.00    10980.00      915.00   118800.00");
  EXPECT_EQ(first.Attr(16, 2), Attribute(Colour::Yellow, Colour::Black));
  EXPECT_EQ(first.Row(20, 2, 7), " 1996 ");
  EXPECT_EQ(first.Row(21, 2, 79), std::string(78, ' '));
  EXPECT_EQ(first.Row(14, 50, 65), "Weiter mit Taste");
  EXPECT_EQ(first.Attr(14, 50), Attribute(Colour::LightBlue, Colour::Black, Blink::On));

  // The sixth year opens the second page at row 16.
  HeadlessRun second(kAnnuityExample + "x");
  EXPECT_EQ(second.Row(16, 2, 7), " 1997 ");
  EXPECT_EQ(second.Row(15, 3, 6), "JAHR");

  HeadlessRun done(kAnnuityPages);
  EXPECT_EQ(done.Row(16, 2, 7), " 2017 ");
  EXPECT_EQ(done.Row(19, 2, 79),
            " 2020      2665.56      217.24     2665.56     2882.80      915.00      217.24");
  EXPECT_EQ(done.Row(20, 2, 79), std::string(78, ' '));
  EXPECT_EQ(done.Row(14, 50, 65), std::string(16, ' '));
  EXPECT_EQ(done.Row(7, 50, 79), "LAUFZEIT BEGINN : JAHR   1992 ");
  EXPECT_EQ(done.Row(9, 50, 79), "LAUFZEIT ENDE   : JAHR   2020 ");
  EXPECT_EQ(done.Row(11, 50, 64), "GEZAHLTE ZINSEN");
  EXPECT_EQ(done.Row(12, 50, 78), "SUMME IN DM     :   190322.76");
  EXPECT_EQ(done.Attr(12, 50), Attribute(Colour::Yellow, Colour::Black));
  EXPECT_EQ(done.Row(23, 2, 79), kKeyLine);
}

TEST(RepaymentPlanScreen, APlanEndingOnAFullPageTurnsItBeforeTheSummary) {
  // 100000 at 10 % with 20 % repayment: four regular years and a shorter fifth.
  const std::string five = Plan('7', "b", "100000", "10", "20", "92");
  HeadlessRun waiting(five);
  EXPECT_EQ(waiting.Row(20, 2, 7), " 1996 ");
  EXPECT_EQ(waiting.Row(14, 50, 65), "Weiter mit Taste");
  EXPECT_EQ(waiting.Row(7, 50, 64), std::string(15, ' '));  // no summary yet

  HeadlessRun done(five + "x");
  for (int row = 16; row <= 21; ++row) EXPECT_EQ(done.Row(row, 2, 79), std::string(78, ' ')) << row;
  EXPECT_EQ(done.Row(7, 50, 79), "LAUFZEIT BEGINN : JAHR   1992 ");
  EXPECT_EQ(done.Row(9, 50, 79), "LAUFZEIT ENDE   : JAHR   1996 ");
  EXPECT_EQ(done.Row(23, 2, 79), kKeyLine);
}

TEST(RepaymentPlanScreen, EqualInstalmentPlanOfAHundredYears) {
  // Twenty pages of five rows: the twentieth waits once more before the summary.
  HeadlessRun last_page(kInstalmentExample + Pages(19));
  EXPECT_EQ(last_page.Row(16, 2, 7), " 2087 ");
  EXPECT_EQ(last_page.Row(19, 2, 79),
            " 2090       800.00       66.00      400.00      466.00       38.83      400.00");
  EXPECT_EQ(last_page.Row(20, 2, 79),
            " 2091       400.00       33.00      400.00      433.00       38.83       33.00");
  EXPECT_EQ(last_page.Row(14, 50, 65), "Weiter mit Taste");

  HeadlessRun done(kInstalmentExample + Pages(20));
  EXPECT_EQ(done.Row(16, 2, 79), std::string(78, ' '));
  EXPECT_EQ(done.Row(9, 50, 79), "LAUFZEIT ENDE   : JAHR   2091 ");
  EXPECT_EQ(done.Row(12, 50, 78), "SUMME IN DM     :   166650.00");
}

// A figure too wide for its mask is written in full behind "%"; beside the table the line then
// starts further left, so it still ends in column 79 and neither covers the frame nor wraps.
TEST(RepaymentPlanScreen, AnOversizedSummaryEndsAtTheFrame) {
  HeadlessRun run(Plan('7', "b", "999999999", "99", "1", "19920"));
  EXPECT_EQ(run.Row(7, 49, 80), "LAUFZEIT BEGINN : JAHR   19920 ░");
  EXPECT_EQ(run.Row(9, 49, 80), "LAUFZEIT ENDE   : JAHR   19921 ░");
  EXPECT_EQ(run.Row(12, 49, 80), "SUMME IN DM     :%1970100000.00░");
  EXPECT_EQ(run.Row(13, 1, 10), "░ Ab Jahr ");
}

TEST(RepaymentPlanScreen, EndlessPlansAreRefusedInRow21AndTheKeysStayOffered) {
  struct Case {
    std::string keys;
    const char* message;
  } cases[] = {
      {Plan('7', "b", "100000", "8", "", "1992"), "Ohne Tilgung wird die Hypothek nie getilgt !!!"},
      {Plan('8', "b", "100000", "8", "0", "1992"), "Ohne Tilgung wird die Hypothek nie getilgt !!!"},
      {Plan('8', "j", "100000", "8", ".1", "1992"), "Die Hypothek ist in 200 Jahren nicht getilgt !!!"},
  };
  for (const Case& c : cases) {
    HeadlessRun run(c.keys);
    const std::string message = c.message;
    EXPECT_EQ(run.Row(21, 5, 4 + static_cast<int>(message.size())), message) << c.keys;
    EXPECT_EQ(run.Attr(21, 5), Attribute(Colour::LightGreen, Colour::Black, Blink::On));
    EXPECT_EQ(run.Row(16, 2, 79), std::string(78, ' ')) << c.keys;
    EXPECT_EQ(run.Row(23, 2, 79), kKeyLine) << c.keys;
    // the refused plan leaves nothing to chart
    HeadlessRun chart(c.keys + "g");
    if (c.keys[0] == '7') {
      EXPECT_EQ(chart.Row(7, 12, 32), "Keine Werte vorhanden") << c.keys;
    } else {
      EXPECT_EQ(chart.Row(23, 2, 24), " KEINE DATEN VORHANDEN ") << c.keys;
    }
    if (c.keys[1] == 'j') {
      EXPECT_NE(run.printer->bytes.find(message + "\r\n"), std::string::npos);
    }
  }
}

TEST(RepaymentPlanScreen, AnEmptyMortgageGoesToTheMenuAndLeavesThePrinterAlone) {
  HeadlessRun screen(Plan('7', "b", "", "8", "1", "1992"));
  EXPECT_TRUE(test_support::AtMainMenu(screen));

  // On paper the report's start and the values line are out by then; the next plan is the screen's.
  HeadlessRun paper(Plan('8', "j", "0", "8", "1", "1992") + Plan('8', "b", "100000", "10", "50", "1992"));
  EXPECT_EQ(paper.printer->bytes,
            "05.03.1993\r\n\r\n"
            "JAHR    HYPOTHEK     ZINSEN      TILGUNG    ANNUIT\x8ET    MON.RATE    RESTSCHULD\r\n" +
                std::string(79, '\xC4') + "\r\n        0             8            1\r\n" +
                std::string(79, '\xC4') + "\r\n");
  EXPECT_EQ(paper.printer->flushes, 1);
  EXPECT_EQ(paper.Row(17, 2, 7), " 1993 ");
}

std::string Fixture(const char* name) {
  return test_support::Slurp(std::filesystem::path(KELVORATI_SOURCE_DIR) / "tests/calculations/mortgage/fixtures" /
                             name);
}

TEST(RepaymentPlanScreen, PrintedAnnuityPlan) {
  HeadlessRun run(Plan('7', "dj", "120000", "8.15", "1", "1992"));
  EXPECT_EQ(run.printer->bytes, Fixture("annuity_plan_120000.prn"));
  EXPECT_EQ(run.printer->flushes, 1);
  // The form stays on the display, under the key line.
  EXPECT_EQ(run.Row(7, 31, 36), "120000");
  EXPECT_EQ(run.Row(16, 2, 79), std::string(78, ' '));
  EXPECT_EQ(run.Row(23, 2, 79), kKeyLine);
}

TEST(RepaymentPlanScreen, JPrintsWithoutDAndDThenBPlansOnTheScreen) {
  HeadlessRun printed(Plan('8', "j", "100000", "10", "50", "1992"));
  EXPECT_NE(printed.printer->bytes.find(" 1993     50000.00"), std::string::npos);
  HeadlessRun shown(Plan('8', "db", "100000", "10", "50", "1992"));
  EXPECT_TRUE(shown.printer->bytes.empty());
  EXPECT_EQ(shown.Row(17, 2, 19), " 1993     50000.00");
}

TEST(RepaymentPlanScreen, ChartBeforeAnyPlan) {
  // Calculation 7 checks itself: a black screen with its message and the key line.
  HeadlessRun seven("7g");
  EXPECT_EQ(seven.Row(7, 12, 60), "Keine Werte vorhanden, bitte erst Daten eingeben ");
  EXPECT_EQ(seven.Attr(7, 12), Attribute(Colour::LightGreen, Colour::Black, Blink::On));
  EXPECT_EQ(seven.Row(3), std::string(80, ' '));
  EXPECT_EQ(seven.Attr(3, 1), Attribute(Colour::LightGreen, Colour::Black, Blink::On));
  EXPECT_EQ(seven.Row(23, 2, 79), kKeyLine);
  HeadlessRun seven_on("7gb{screen}");
  EXPECT_EQ(seven_on.Row(7, 3, 30), "Höhe der Hypothek         : ");
  // Calculation 8 leaves it to the chart screen.
  HeadlessRun eight("8g");
  EXPECT_EQ(eight.Row(23, 2, 24), " KEINE DATEN VORHANDEN ");
}

TEST(RepaymentPlanScreen, ChartOfTheLatestPlanOfEitherCalculation) {
  struct Case {
    std::string keys;
    const char* title;
    const char* interest;
    const char* mortgage;
  } cases[] = {
      {kAnnuityPages + "g", "<7> HYPOTH.TILG", " 190323 ", " 120000 "},
      {kInstalmentExample + Pages(20) + "g", "<8> HYPOT-TILG2", " 166650 ", " 40000 "},
      // the values survive a visit to the menu and are charted by the other calculation
      {kAnnuityPages + "m8g", "<8> HYPOT-TILG2", " 190323 ", " 120000 "},
      {kInstalmentExample + Pages(20) + "m7g", "<7> HYPOTH.TILG", " 166650 ", " 40000 "},
  };
  for (const Case& c : cases) {
    HeadlessRun run(c.keys);
    EXPECT_EQ(run.Row(16, 20, 25), "Zinsen") << c.keys;
    EXPECT_EQ(run.Row(17, 20, 26), "Kapital") << c.keys;
    EXPECT_EQ(run.Row(16, 50, 49 + static_cast<int>(std::string(c.interest).size())), c.interest) << c.keys;
    EXPECT_EQ(run.Row(17, 50, 49 + static_cast<int>(std::string(c.mortgage).size())), c.mortgage) << c.keys;
  }
}

// The top of the outline of bar i, which stands on y = 330 at x = 120 · i.
int BarHeight(const GraphicsFrame& frame, int i) {
  int y = 330;
  while (y > 0 && frame.Pixel(120 * i, y - 1) == 7) --y;
  return 330 - y;
}

TEST(RepaymentPlanScreen, BothChartsAreDrawnAfterAPlan) {
  HeadlessRun bars(kInstalmentExample + Pages(20) + "gb");
  ASSERT_EQ(bars.platform->VideoMode(), Platform::kGraphicsMode);
  EXPECT_EQ(BarHeight(bars.platform->Graphics(), 1), 135);
  EXPECT_EQ(BarHeight(bars.platform->Graphics(), 2), 36);
  EXPECT_EQ(BarHeight(bars.platform->Graphics(), 3), 0);

  HeadlessRun pie(kAnnuityPages + "gk");
  ASSERT_EQ(pie.platform->VideoMode(), Platform::kGraphicsMode);
  // The interest, the larger slice, fills the left half in blue; the mortgage lies right in green.
  const GraphicsFrame& frame = pie.platform->Graphics();
  EXPECT_GT(CountColour(frame, 1, 160, 80, 310, 400), 2000);
  EXPECT_EQ(CountColour(frame, 2, 160, 80, 310, 400), 0);
  EXPECT_GT(CountColour(frame, 2, 330, 80, 480, 350), 2000);
}

TEST(RepaymentPlanScreen, HelpRedrawsTheChoiceScreenWithoutThePlan) {
  HeadlessRun run(kAnnuityPages + "h{Esc}");
  EXPECT_EQ(run.Row(7, 20, 63), "Bei dem Hypothekentilgungsplan haben Sie die");
  EXPECT_EQ(run.Row(12, 50, 78), std::string(29, ' '));
  EXPECT_EQ(run.Row(23, 2, 79), kKeyLine);
}

}  // namespace
}  // namespace kelvorati
