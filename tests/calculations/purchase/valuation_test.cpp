#include <gtest/gtest.h>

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

struct ValuationCase {
  std::string form;
  const char* value;  // row 20, columns 64–72
};

TEST(Valuation, EstimatesTheValueFromPriceYearsAndGrades) {
  const ValuationCase cases[] = {
      {FormKeys({"200000", "10", "3", "2", "2", "3", "1"}), "   291973"},
      {FormKeys({"150000", "", "4", "4", "4", "4", "4"}), "   210698"},  // 0 years count as 1
      {FormKeys({"300000", "5", "1", "1", "1", "1", "1"}), "   247909"},
      {FormKeys({"300000", "{End}5", "1", "1", "1", "1", "1"}), "   247909"},  // blanks before the 5
      // With neutral grades only the surcharges and one year's 5 % remain.
      {FormKeys({"185000", "1", "0", "0", "3", "3", "3"}), "   225750"},  // raised to 215000
      {FormKeys({"195000", "1", "0", "0", "3", "3", "3"}), "   215250"},  // raised to 205000 only
      {FormKeys({"300000", "1", "0", "0", "3", "3", "3"}), "   315000"},  // no surcharge
      {FormKeys({"300000", "1", "9", "0", "3", "3", "3"}), "   327726"},  // living value 9 counts as 4
      {FormKeys({"300000", "1", "0", "9", "3", "3", "3"}), "   343350"},  // location 9 is used as typed
      {FormKeys({"300000", "1", "0", "0", "2.5", "3", "3"}), "     7875"},  // 2.5 is taken as 2.5 %
      {FormKeys({"300000", "1", "0", "0", "3", "7", "3"}), "   318150"},  // above 3: 101 %
      {FormKeys({"200000", "10", "3", "2", "0", "3", "1"}), "        0"},  // condition 0
  };
  for (const ValuationCase& c : cases) {
    HeadlessRun run("3n" + c.form);
    EXPECT_EQ(run.Row(20, 64, 72), c.value) << c.form;
  }
}

// Years and grades far beyond any property give a value too wide for the mask; it is shown in
// short and leaves the frame whole.
TEST(Valuation, AValueTooWideForTheMaskStaysInsideTheFrame) {
  HeadlessRun run("3n" + FormKeys({"999999999", "999999999", "4", "999999999", "4", "4", "4"}));
  EXPECT_EQ(run.Row(20, 64, 80), "%5.359627E+23   ░");
  EXPECT_EQ(run.Row(21), "░" + std::string(78, ' ') + "░");
}

TEST(Valuation, OfferFormAndResultScreen) {
  HeadlessRun offer("3x{screen}");
  EXPECT_EQ(TextAt(offer, 23, 2, "  Zur korrekten Werteingabe zuvor Textdatei anzeigen/drucken  <J>a  <N>ein    "), "  Zur korrekten Werteingabe zuvor Textdatei anzeigen/drucken  <J>a  <N>ein    ");
  EXPECT_EQ(offer.Attr(23, 2), 0x8A);
  EXPECT_EQ(offer.Attr(23, 65), 0x87);  // J and N in blinking light grey
  EXPECT_EQ(offer.Attr(23, 71), 0x87);
  EXPECT_EQ(offer.Row(7, 3, 20), std::string(18, ' '));  // other keys leave the offer waiting

  HeadlessRun run("3N" + FormKeys({"200000", "10", "3", "2", "2", "3", "1"}));
  EXPECT_EQ(TextAt(run, 3, 12, " <3> WERTERMITTLUNG IHRES JETZIGEN EIGENTUMS"), " <3> WERTERMITTLUNG IHRES JETZIGEN EIGENTUMS");
  EXPECT_EQ(TextAt(run, 17, 3, " Bauzustand                : 3         ZAHL 1-4"), " Bauzustand                : 3         ZAHL 1-4");
  EXPECT_EQ(TextAt(run, 18, 3, " Marktlage                 : 1         ZAHL 1-4"), " Marktlage                 : 1         ZAHL 1-4");
  EXPECT_EQ(TextAt(run, 20, 3, "Ihre Angaben in der Wertermittlung ergaben einen DM-Wert von:   291973"), "Ihre Angaben in der Wertermittlung ergaben einen DM-Wert von:   291973");
  EXPECT_EQ(run.Attr(20, 72), 0x0E);
  ASSERT_EQ(run.platform->Tones().size(), 1u);
  EXPECT_EQ(run.platform->Tones()[0].frequency_hz, 3000);
  EXPECT_EQ(TextAt(run, 23, 42, "(M)ENÜ  (Q)UITT - ENDE KELVORATI 4.0"), "(M)ENÜ  (Q)UITT - ENDE KELVORATI 4.0");
}

TEST(Valuation, NoPriceGoesBackToTheMenu) {
  HeadlessRun run("3n" + FormKeys({"", "10", "3", "2", "2", "3", "1"}));
  EXPECT_EQ(TextAt(run, 14, 5, "<3> WERTERMITTLUNG               "), "<3> WERTERMITTLUNG               ");
}

// J hands over to the information-text dialogue with the flag set; the dialogue comes back at
// the form, which clears the flag.
TEST(Valuation, InformationTextLeadsBackIntoTheForm) {
  std::ostringstream out;
  HeadlessPlatform platform(
      ParseKeyScript("j" + FormKeys({"200000", "10", "3", "2", "2", "3", "1"}) + "m"),
      test_support::kTestClock, out);
  Program program(platform);
  EXPECT_EQ(Valuation(program), EntryPoint::ShowInfoText);
  EXPECT_EQ(program.InfoFileName, "WERTMITT.TXT");
  EXPECT_EQ(program.ReturnToValuation, InfoTextReturn::ValuationForm);

  EXPECT_EQ(ValuationForm(program), EntryPoint::MainMenu);
  EXPECT_EQ(program.ReturnToValuation, InfoTextReturn::MainMenu);
  std::string value;
  for (int col = 64; col <= 72; ++col) value += static_cast<char>(platform.Text().CharAt(20, col));
  EXPECT_EQ(value, "   291973");
}

TEST(Valuation, TextShownInTheViewerReturnsToAFreshFrameWithTheForm) {
  HeadlessRun run("3Jb{Esc}" + FormKeys({"200000", "10", "3", "2", "2", "3", "1"}));
  EXPECT_EQ(TextAt(run, 2, 4, "05.03.93"), "05.03.93");
  EXPECT_EQ(TextAt(run, 3, 12, " <3> WERTERMITTLUNG"), " <3> WERTERMITTLUNG");
  EXPECT_EQ(TextAt(run, 20, 64, "   291973"), "   291973");
  EXPECT_TRUE(run.platform->ScriptUsedUp());
}

}  // namespace
}  // namespace kelvorati
