#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "calculations/calculations.h"
#include "finance/financing_case.h"
#include "calculations/purchase/financing_keys.h"
#include "calculations/purchase/purchase_form.h"
#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/files.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::BurdenScreen;
using test_support::CostScreen;
using test_support::HeadlessRun;
using test_support::kExampleCosts;
using test_support::kFullCase;
using test_support::TextAt;

// Calculation 4 run on its own until the keys run out; its record is what it stored.
FinancingCase RunFinancing(const std::string& keys_after_menu) {
  std::ostringstream out;
  HeadlessPlatform platform(ParseKeyScript(keys_after_menu), test_support::kTestClock, out);
  Program program(platform);
  try {
    Financing(program);
  } catch (const EndOfInput&) {
  }
  return *program.financing;
}

TEST(FinancingCosts, TransferTaxInTheNextPrintZoneAndTheTotal) {
  HeadlessRun run(kExampleCosts.substr(0, kExampleCosts.size() - 1));  // before the key that goes on
  EXPECT_EQ(TextAt(run, 6, 3, "Käufer: Meier, Hans "), "Käufer: Meier, Hans ");
  EXPECT_EQ(TextAt(run, 14, 3, "Grunderwerbssteuer           DM:"), "Grunderwerbssteuer           DM:");
  // Columns 37–42 blanked, the leading blank in 43, the digits in 44–47, in white on black.
  EXPECT_EQ(TextAt(run, 14, 37, std::string(7, ' ') + "8000 "), std::string(7, ' ') + "8000 ");
  for (int col = 37; col <= 48; ++col) EXPECT_EQ(run.Attr(14, col), 0x0F) << col;
  EXPECT_EQ(TextAt(run, 21, 3, "≡≡≡≡≡≡ GESAMTKOSTEN ≡≡≡≡≡≡≡  DM:   411000 "),
            "≡≡≡≡≡≡ GESAMTKOSTEN ≡≡≡≡≡≡≡  DM:   411000 ");
  EXPECT_EQ(run.Attr(21, 38), 0x1E);
  EXPECT_EQ(TextAt(run, 23, 2, "  Bitte ENTER um die nächsten Daten einzugeben !!  "),
            "  Bitte ENTER um die nächsten Daten einzugeben !!  ");
  EXPECT_EQ(run.Attr(23, 3), 0x1E);
  EXPECT_EQ(run.Attr(23, 2), 0x1F);  // left from the entry line
}

// The prompt after the costs reads its key blocking, so the clock is not refreshed while it waits.
TEST(FinancingCosts, TheClockStandsStillAtThePromptAfterTheCosts) {
  HeadlessRun run(kExampleCosts.substr(0, kExampleCosts.size() - 1) + "{tick 3}");
  EXPECT_EQ(TextAt(run, 23, 3, " Bitte ENTER"), " Bitte ENTER");
  EXPECT_EQ(run.Row(2, 13, 20), std::string(8, ' '));
}

TEST(FinancingCosts, LabelsAndBars) {
  HeadlessRun run("4");
  struct Cell {
    int row, col;
    uint8_t attribute;
  };
  // Labels yellow on black; bars yellow on blue in the odd rows and on row 6, white on black in
  // the even ones and on row 7; they end at column 76.
  const Cell cells[] = {{6, 3, 0x0E},   {9, 3, 0x0E},  {21, 3, 0x0E}, {6, 11, 0x1E},  {6, 76, 0x1E},
                        {7, 11, 0x0F},  {7, 76, 0x0F}, {9, 37, 0x1E}, {10, 37, 0x0F}, {20, 76, 0x0F},
                        {21, 76, 0x1E}, {6, 77, 0x07}, {21, 77, 0x07}};
  for (const Cell& cell : cells)
    EXPECT_EQ(run.Attr(cell.row, cell.col), cell.attribute) << cell.row << "," << cell.col;
  EXPECT_EQ(TextAt(run, 23, 2, " Reale Werte eingeben! Nächste Eingabezeile = ENTER "),
            " Reale Werte eingeben! Nächste Eingabezeile = ENTER ");
  EXPECT_EQ(run.text().CursorRow(), 6);
  EXPECT_EQ(run.text().CursorCol(), 11);
}

TEST(FinancingCosts, WhatTheEntriesStore) {
  struct Case {
    const char* land;
    float stored;
  };
  const Case cases[] = {{"12.5abc", 12.5f}, {"abc", 0}, {"1,5", 1}, {"1.000", 1}, {"", 0}, {"-3000", -3000}};
  for (const Case& c : cases) {
    const FinancingCase stored =
        RunFinancing(CostScreen("Meier, Hans", "\"Haus, Garten\"", {c.land}).substr(1));
    EXPECT_EQ(stored.landCost, c.stored) << c.land;
    EXPECT_EQ(stored.transferTax, static_cast<float>(static_cast<double>(c.stored) / 100 * 2)) << c.land;
    EXPECT_EQ(stored.totalCost, static_cast<float>(static_cast<double>(c.stored) + stored.transferTax))
        << c.land;
    EXPECT_EQ(stored.customerName, "Meier");
    EXPECT_EQ(stored.objectName, "Haus, Garten");
  }
  // Only the first five items enter the transfer tax.
  const FinancingCase later =
      RunFinancing(CostScreen("", "", {"", "", "", "", "", "5000", "5000"}).substr(1));
  EXPECT_EQ(later.transferTax, 0);
  EXPECT_EQ(later.totalCost, 10000);
}

TEST(FinancingCosts, EmptyEntriesGiveZeroAndAnyKeyGoesOn) {
  const std::string empty = "4" + test_support::Lines({}, 13);
  HeadlessRun costs(empty);
  EXPECT_EQ(TextAt(costs, 14, 37, "       0 "), "       0 ");
  EXPECT_EQ(TextAt(costs, 21, 37, " 0 "), " 0 ");
  HeadlessRun burden(empty + "{F1}");
  EXPECT_EQ(TextAt(burden, 4, 3, "ÜBERTRAG"), "ÜBERTRAG");
  EXPECT_EQ(TextAt(burden, 4, 52, "       0.00"), "       0.00");
}

TEST(FinancingCosts, ANewStartCountsTheTotalFromZero) {
  HeadlessRun run(kExampleCosts + BurdenScreen({}) + "n" + kExampleCosts.substr(1) + "{screen}");
  EXPECT_EQ(TextAt(run, 4, 52, "  411000.00"), "  411000.00");
}

TEST(FinancingCosts, TheClockStandsStillWhileALineIsTypedAndJumpsOnAfterEnter) {
  // Two seconds pass while the buyer is typed: the clock shows nothing yet, then the current time.
  HeadlessRun typing("4{tick 2}Meier");
  EXPECT_EQ(typing.Row(2, 13, 20), std::string(8, ' '));
  HeadlessRun entered("4{tick 2}Meier{Enter}");
  EXPECT_EQ(entered.Row(2, 13, 20), "09:41:09");
  // The same on the burden screen, whose mask has just blanked the clock's cells.
  HeadlessRun burden(kExampleCosts + "{tick 3}50000{Enter}");
  EXPECT_EQ(burden.Row(2, 13, 20), "09:41:10");
}

TEST(FinancingCosts, LongEntriesStayInsideTheirBars) {
  const std::string name(100, 'M');
  HeadlessRun run("4" + name + "{Enter}" + name + "{Enter}" + std::string(60, '9'));
  EXPECT_EQ(TextAt(run, 6, 11, std::string(66, 'M') + "   ░"), std::string(66, 'M') + "   ░");
  EXPECT_EQ(TextAt(run, 7, 11, std::string(66, 'M') + "   ░"), std::string(66, 'M') + "   ░");
  EXPECT_EQ(TextAt(run, 9, 77, "   ░"), "   ░");
  const FinancingCase stored = RunFinancing(name + "{Enter}");
  EXPECT_EQ(stored.customerName, name);
}

TEST(FinancingCosts, ANumberBeyondSinglePrecisionIsAnErrorForTheTrap) {
  for (const char* land : {"1E39", "3E38{Enter}3E38"}) {
    // The trap waits for a key and returns to the menu.
    HeadlessRun run("4a{Enter}b{Enter}" + std::string(land) + "{Enter}x");
    EXPECT_EQ(run.Row(15, 4, 37), "*<4> FINANZIERUNGSBERECHNUNG      ") << land;
  }
}

// Figures of the burden screen checked by hand.
const std::string kBurdenExample =
    kExampleCosts +
    BurdenScreen({"50000", "10000", "",    "",      "40000", "200",   "",      "",     "200000", "1500", "",
                  "",      "50000", "300", "",      "",      "20000", "30000", "80",   "1.50",   "",     "",
                  "80000", "",      "",    "12000", "2000",  "0",     "2",     "1000", "1200",   "250"});

TEST(FinancingBurden, WorkedFigures) {
  HeadlessRun run(kBurdenExample);
  struct Shown {
    int row, col;
    const char* text;
  };
  const Shown shown[] = {
      {4, 52, "  411000.00"},  {12, 52, "  350000.00"}, {12, 68, "    2000.00"}, {13, 52, "    1440.00"},
      {13, 68, "     120.00"}, {14, 52, "       0.00"}, {14, 68, "       0.00"}, {18, 52, "   66000.00"},
      {19, 52, "    2000.00"}, {20, 68, "     100.00"}, {22, 52, "    1780.00"}, {22, 68, "    2030.00"},
  };
  for (const Shown& s : shown) EXPECT_EQ(TextAt(run, s.row, s.col, s.text), s.text) << s.row << "," << s.col;
  // Results in the green bars are written black on green, without the bars' blinking.
  EXPECT_EQ(run.Attr(12, 52), 0x20);
  EXPECT_EQ(run.Attr(12, 46), 0xA0);
  EXPECT_EQ(run.Attr(13, 52), 0x1F);
  EXPECT_EQ(run.Attr(14, 52), 0x30);
}

TEST(FinancingBurden, NegativeBurdenShowsItsSign) {
  HeadlessRun run(kExampleCosts + BurdenScreen({"", "", "", "", "", "100", "", "", "",    "",
                                                "", "", "", "", "", "",    "", "", "100", "2"}));
  EXPECT_EQ(TextAt(run, 22, 52, "    -100.00"), "    -100.00");
  EXPECT_EQ(TextAt(run, 22, 68, "    -100.00"), "    -100.00");
}

TEST(FinancingBurden, WholeScreenOfAFullCase) {
  HeadlessRun run(kFullCase);
  const std::string expected = test_support::Slurp(std::string(KELVORATI_SOURCE_DIR) +
                                                   "/tests/calculations/purchase/financing_burden_screen.txt");
  EXPECT_EQ(ScreenDump(run.text()) + AttrsDump(run.text()), expected);
}

TEST(FinancingBurden, LongEntriesRunOverTheMaskButNotIntoTheFrame) {
  // The purchase-price percentage has two cells; what is typed shows in full beside them.
  const std::string before_percent = kExampleCosts + BurdenScreen({}).substr(0, 23 * 7);
  HeadlessRun percent(before_percent + "2.5{Enter}");
  EXPECT_EQ(TextAt(percent, 16, 3, "8. 2.5KAUFPREIS"), "8. 2.5KAUFPREIS");
  EXPECT_EQ(percent.Attr(16, 8), 0x30);
  EXPECT_EQ(percent.Attr(16, 9), 0x0E);
  // A line longer than the room up to the frame scrolls there while typed, its end showing
  // before a free cell for the cursor, and shows its beginning once taken; the frame in column 80
  // stays.
  const std::string before_running_costs = kExampleCosts + BurdenScreen({}).substr(0, 31 * 7);
  const std::string running_costs = "1" + std::string(99, 'x');
  HeadlessRun typing(before_running_costs + running_costs);
  EXPECT_EQ(TextAt(typing, 21, 68, std::string(11, 'x') + " ░"), std::string(11, 'x') + " ░");
  EXPECT_EQ(typing.text().CursorCol(), 79);
  HeadlessRun taken(before_running_costs + running_costs + "{Enter}");
  EXPECT_EQ(TextAt(taken, 21, 68, "1" + std::string(11, 'x') + "░"), "1" + std::string(11, 'x') + "░");
  EXPECT_EQ(taken.Attr(21, 80), 0x0F);
  EXPECT_EQ(TextAt(taken, 22, 68, "       1.00"), "       1.00");
}

TEST(FinancingBurden, KeyLoop) {
  HeadlessRun run(kBurdenExample);
  EXPECT_EQ(
      TextAt(run, 23, 2, " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (D)RUCKEN  (Q)UIT-ENDE KV 4.0 "),
      " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (D)RUCKEN  (Q)UIT-ENDE KV 4.0 ");
  for (int col : {4, 13, 23, 43, 51}) EXPECT_EQ(run.Attr(23, col), 0x1E) << col;
  EXPECT_EQ(run.Attr(23, 62), 0x1C);
  EXPECT_EQ(run.Attr(23, 5), 0x1F);

  // G covers line 14 from column 5 to 78; the values above stay.
  HeadlessRun graphics(kBurdenExample + "g");
  EXPECT_EQ(TextAt(graphics, 21, 5, "Zahlen sind nicht grafisch darstellbar !!!"),
            "Zahlen sind nicht grafisch darstellbar !!!");
  EXPECT_EQ(TextAt(graphics, 21, 47, std::string(33, ' ') + "░"), std::string(33, ' ') + "░");
  EXPECT_EQ(graphics.Attr(21, 78), 0x8A);
  EXPECT_EQ(TextAt(graphics, 22, 68, "    2030.00"), "    2030.00");

  for (const char* key : {"n", "N", "h{Esc}", "H{Esc}"}) {
    HeadlessRun again(kBurdenExample + key);
    EXPECT_EQ(TextAt(again, 14, 3, "Grunderwerbssteuer "), "Grunderwerbssteuer ") << key;
    EXPECT_EQ(TextAt(again, 9, 37, "        "), "        ") << key;  // nothing typed earlier is shown
  }
  for (const char* key : {"m", "M"}) {
    HeadlessRun menu(kBurdenExample + key);
    EXPECT_TRUE(test_support::AtMainMenu(menu)) << key;
  }
  for (const char* key : {"q", "Q"}) {
    HeadlessRun quit(kBurdenExample + key + "1");
    EXPECT_FALSE(quit.platform->ScriptUsedUp()) << key;
    EXPECT_EQ(quit.Row(12), std::string(80, ' ')) << key;
  }
  HeadlessRun ignored(kBurdenExample + "x7{Enter}{Esc}");
  EXPECT_EQ(TextAt(ignored, 22, 68, "    2030.00"), "    2030.00");
}

}  // namespace
}  // namespace kelvorati
