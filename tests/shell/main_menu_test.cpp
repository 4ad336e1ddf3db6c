/*
 * Checks the main menu's picture, its selection bar and where its keys lead. Tests of the picture
 * run the whole program through HeadlessRun and read the screen left when the script ends. Tests
 * of the keys call MainMenu directly, because it returns the chosen EntryPoint without opening it.
 * The platform records tones, which shows when the bar was pushed against an end of the list.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "calculations/calculations.h"
#include "shell/shell_screens.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::HeadlessRun;

constexpr uint8_t kBar = 0x30;       // black on cyan
constexpr uint8_t kItem = 0x1E;      // yellow on blue

// Finds the bar by colour in column 4 of the ten item rows: <1> is on row 12 and <0> on row 21.
// Returns 0 when there is no bar; a second bar or any third colour fails the calling test.
int BarRow(const HeadlessRun& run) {
  int found = 0;
  for (int row = 12; row <= 21; ++row) {
    if (run.Attr(row, 4) == kBar) {
      EXPECT_EQ(found, 0) << "two bars";
      found = row;
    } else {
      EXPECT_EQ(run.Attr(row, 4), kItem) << row;
    }
  }
  return found;
}

TEST(MainMenu, ShowsTheMenuWithTheBarOnItemOneAndNoDateOrClock) {
  // The ticks give a running clock the chance to draw, so the blank title row below proves that
  // the menu shows none.
  HeadlessRun run("{tick 3}");
  EXPECT_TRUE(test_support::AtMainMenu(run));
  EXPECT_EQ(run.Row(14, 4, 37), "*<3> WERTERMITTLUNG               ");
  EXPECT_EQ(run.Row(17, 4, 37), " <6> BAUSPAREN I                  ");
  EXPECT_EQ(run.Row(18, 41, 74), " <Q> QUIT - ENDE KELVORATI 4.0    ");
  EXPECT_EQ(BarRow(run), 12);
  EXPECT_EQ(run.Row(2, 4, 75), std::string(72, ' '));
  EXPECT_EQ(run.text().CursorRow(), 23);
  EXPECT_EQ(run.text().CursorCol(), 11);
}

TEST(MainMenu, PanelTextsAndColourRuns) {
  HeadlessRun run("");
  // The shade character takes several bytes in UTF-8, so it is appended as a string and cannot be
  // repeated with std::string(6, c).
  std::string shades6;
  for (int i = 0; i < 6; ++i) shades6 += "░";
  EXPECT_EQ(run.Row(8), "░░░          DAMIT BEI DER FINANZIERUNG NICHTS SCHIEFGEHT...               ░░░░░");
  EXPECT_EQ(run.Row(11, 1, 40), "░░░    FINANZIERUNGSPROGRAMME        ░░░");
  EXPECT_EQ(run.Row(11, 75, 80), shades6);
  EXPECT_EQ(run.Row(7, 71, 73), "4.0");
  EXPECT_EQ(run.Row(19, 38, 80), "░░░----------------------------------" + shades6);
  EXPECT_EQ(run.Row(20, 41, 74), " <M> VANTOMIRIX - PRODUKTINFO     ");
  EXPECT_EQ(run.Row(24, 1, 3), "░░░");
  EXPECT_EQ(run.Row(24, 75, 80), shades6);
  // Each entry is row, first column, last column and attribute. The 0x08 runs lie two columns
  // right of a panel and one row below it: the left item panel covers columns 4 to 37 down to row
  // 21, so its runs are 38 to 39 beside it and 6 to 39 on row 22.
  test_support::ExpectAttributeRuns(run.text(), {
      {1, 1, 80, 0x0F},   {2, 1, 3, 0x0F},    {2, 4, 75, 0x1F},   {2, 76, 80, 0x0F},  {4, 4, 75, 0x1F},
      {5, 4, 75, 0x17},   {8, 4, 75, 0x17},   {3, 76, 77, 0x08},  {8, 76, 77, 0x08},  {8, 78, 80, 0x0F},
      {9, 1, 5, 0x0F},    {9, 6, 77, 0x08},   {9, 78, 80, 0x0F},  {11, 4, 37, 0x71},  {11, 38, 40, 0x0F},
      {11, 41, 74, 0x71}, {13, 4, 37, kItem}, {13, 38, 39, 0x08}, {13, 40, 40, 0x0F}, {21, 41, 74, kItem},
      {21, 75, 76, 0x08}, {21, 77, 80, 0x0F}, {22, 1, 5, 0x0F},   {22, 6, 39, 0x08},  {22, 40, 42, 0x0F},
      {22, 43, 76, 0x08}, {24, 4, 74, 0x71},  {24, 75, 80, 0x0F}, {12, 4, 37, kBar},
  });
}

struct MenuCase {
  const char* keys;
  EntryPoint next;
  int beeps;
};

// Arrow keys move the bar and Enter takes its item, while a digit or letter chooses at once
// wherever the bar stands: six Downs put it on <7>, yet 3 opens the valuation. From <1>, nine
// Downs reach <0> and the tenth beeps. Keys without a meaning, such as x or Esc, are passed over
// silently.
TEST(MainMenu, KeysLeadToTheirEntryPoint) {
  const MenuCase cases[] = {
      {"{Enter}", EntryPoint{RentOrBuy}, 0},
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", EntryPoint{RepaymentDuration}, 1},
      {"{Up}{Enter}", EntryPoint{RentOrBuy}, 1},
      {"{Down}{Down}{Down}{Down}{Down}{Down}3", EntryPoint{Valuation}, 0},
      {"{Down}{Up}{Down}{Enter}", EntryPoint{Affordability}, 0},
      {"{Down}{Down}{Down}{Enter}", EntryPoint{Financing}, 0},
      {"9", EntryPoint{RemainingDebt}, 0},
      {"0", EntryPoint{RepaymentDuration}, 0},
      {"x{F1}{PgDn}{Esc}5", EntryPoint{CostPlan}, 0},
      {"6", EntryPoint{BuildingSavings}, 0},
      {"7", EntryPoint{AnnuityPlan}, 0},
      {"8", EntryPoint{EqualInstalmentPlan}, 0},
      {"c", EntryPoint::ShowInfoText, 0},
      {"Q", EntryPoint::Quit, 0},
      {"q", EntryPoint::Quit, 0},
  };
  for (const MenuCase& c : cases) {
    std::ostringstream out;
    // A fresh platform for every case keeps the tones of one script out of the next count.
    HeadlessPlatform platform(ParseKeyScript(c.keys), test_support::kTestClock, out);
    Program program(platform, TheCalculations());
    EXPECT_EQ(MainMenu(program), c.next) << c.keys;
    ASSERT_EQ(platform.Tones().size(), static_cast<size_t>(c.beeps)) << c.keys;
    for (const auto& tone : platform.Tones()) {
      EXPECT_EQ(tone.frequency_hz, 2000);
      EXPECT_EQ(tone.duration_ticks, 1);
    }
  }
}

// The letters all lead to the same entry point, so the name left in InfoFileName is what tells the
// texts apart; ShowInfoText works from it afterwards.
TEST(MainMenu, InformationKeysNameTheirText) {
  const std::pair<const char*, const char*> cases[] = {
      {"i", "HANDBUCH.TXT"}, {"S", "STEUERTP.TXT"}, {"f", "FINANZTP.TXT"}, {"C", "CHECKLST.TXT"},
      {"m", "WERBUNG.TXT"},  {"M", "WERBUNG.TXT"},  {"I", "HANDBUCH.TXT"},
  };
  for (const auto& [keys, file] : cases) {
    std::ostringstream out;
    HeadlessPlatform platform(ParseKeyScript(keys), test_support::kTestClock, out);
    Program program(platform, TheCalculations());
    EXPECT_EQ(MainMenu(program), EntryPoint::ShowInfoText) << keys;
    EXPECT_EQ(program.InfoFileName, file) << keys;
  }
}

TEST(MainMenu, BarStopsAtBothEnds) {
  // Eleven Downs: nine steps from row 12 to row 21, then two that beep and leave the bar where it
  // is.
  HeadlessRun bottom("{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}");
  EXPECT_EQ(BarRow(bottom), 21);
  EXPECT_EQ(bottom.platform->Tones().size(), 2u);
  EXPECT_EQ(bottom.Row(21, 4, 37), " <0> HYPOTHEKENTILGUNGSDAUER      ");
  HeadlessRun top("{Down}{Up}{Up}");
  EXPECT_EQ(BarRow(top), 12);
  EXPECT_EQ(top.platform->Tones().size(), 1u);
}

TEST(MainMenu, ComingBackFromACalculationPutsTheBarOnItemOne) {
  // Six Downs and Enter open item <7>, and M comes back. A remembered bar would show on row 18.
  HeadlessRun run("{Down}{Down}{Down}{Down}{Down}{Down}{Enter}M");
  EXPECT_EQ(BarRow(run), 12);
  EXPECT_TRUE(test_support::AtMainMenu(run));
}

TEST(MainMenu, QuitInEitherCaseClearsTheScreenToBlue) {
  // The 1 is bait: if the menu were still running after Q, it would read the key and the script
  // would be used up.
  for (const char* keys : {"q1", "Q1"}) {
    HeadlessRun run(keys);
    for (int row : {1, 12, 25}) {
      EXPECT_EQ(run.Row(row), std::string(80, ' ')) << keys;
      EXPECT_EQ(run.Attr(row, 40), 0x1E) << keys;
    }
    EXPECT_FALSE(run.platform->ScriptUsedUp()) << "the key after Q must not be read";
  }
}

}  // namespace
}  // namespace kelvorati
