#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::HeadlessRun;

// Column where each of the nine cells' number ends (the blank after it follows).
constexpr int kCellEnd[9] = {24, 31, 37, 44, 50, 57, 63, 70, 77};
constexpr int kCellStart[9] = {21, 27, 34, 40, 47, 53, 60, 66, 73};

int Cell(const HeadlessRun& run, int burden_dm, int column) {
  const int row = 8 + (burden_dm - 700) / 100;
  return std::stoi(run.Row(row, kCellStart[column], kCellEnd[column]));
}

TEST(AffordabilityTables, FirstPageRowsReadAsPrinted) {
  HeadlessRun run("2");
  EXPECT_EQ(run.Row(3), "░░          < 2 > FINANZIELLE BELASTBARKEIT - TEIL 1 ( 6 % - 8 % )           ░░░");
  EXPECT_EQ(run.Row(8), "░      700.-       │ 120 │  115 │ 112 │  108 │ 105 │  101 │  98 │   96 │   93 │░");
  EXPECT_EQ(run.Row(21, 1, 20), "░     2000.-       │");
  EXPECT_EQ(run.Row(23), "░ (H)ILFE            (2).SEITE           (M)ENÜ  (Q)UITT - ENDE KELVORATI 4.0  ░");
  EXPECT_EQ(run.Row(2, 4, 11), "05.03.93");
}

struct CellCase {
  int page;
  int burden_dm;
  int column;  // 0 = the page's lowest rate
  int shown;
};

TEST(AffordabilityTables, CellsFollowTheRuleExceptTheEightRaisedOnes) {
  const CellCase cases[] = {
      {1, 700, 0, 120},   // the rule's quotient is exactly 120
      {1, 1000, 0, 171},  // 171.43 truncated
      {1, 700, 1, 115},   // 115.86 truncated
      {1, 1000, 8, 133},
      {2, 2000, 8, 218},
      // the raised cells
      {1, 800, 6, 113},
      {1, 900, 1, 149},
      {1, 900, 5, 131},
      {1, 1800, 1, 298},
      {1, 2000, 5, 291},
      {2, 700, 5, 82},
      {2, 1100, 2, 139},
      {2, 1600, 3, 197},
      // their neighbours are not raised
      {1, 800, 5, 116},
      {2, 700, 4, 84},
      {2, 1600, 2, 202},
  };
  HeadlessRun page1("2");
  HeadlessRun page2("22");
  for (const CellCase& c : cases) {
    const HeadlessRun& run = c.page == 1 ? page1 : page2;
    EXPECT_EQ(Cell(run, c.burden_dm, c.column), c.shown) << c.page << " " << c.burden_dm << " " << c.column;
  }
}

TEST(AffordabilityTables, EightPercentColumnIsTheSameOnBothPages) {
  const int expected[14] = {93, 106, 120, 133, 146, 160, 173, 186, 200, 213, 226, 240, 253, 266};
  HeadlessRun page1("2");
  HeadlessRun page2("22");
  EXPECT_EQ(page2.Row(3, 19, 58), "FINANZIELLE BELASTBARKEIT - TEIL 2 ( 8 %");
  for (int k = 0; k < 14; ++k) {
    EXPECT_EQ(Cell(page1, 700 + 100 * k, 8), expected[k]) << k;
    EXPECT_EQ(Cell(page2, 700 + 100 * k, 0), expected[k]) << k;
  }
}

TEST(AffordabilityTables, Colours) {
  HeadlessRun run("2");
  struct AttrCase {
    int row, col;
    uint8_t attr;
  };
  const AttrCase cases[] = {
      {3, 20, 30}, {3, 78, 8},  {6, 5, 14},   {6, 23, 14},  {7, 22, 15},  {7, 20, 1},
      {8, 21, 1},  {8, 22, 12}, {8, 26, 1},   {21, 77, 12}, {21, 78, 1},  {21, 80, 15},
      {23, 4, 30}, {23, 5, 31}, {23, 23, 30}, {23, 43, 30}, {23, 51, 28}, {23, 52, 31},
  };
  for (const AttrCase& c : cases) EXPECT_EQ(run.Attr(c.row, c.col), c.attr) << c.row << "," << c.col;
}

struct KeyCase {
  const char* keys;
  const char* row3_part;  // columns 19–52 of row 3
};

TEST(AffordabilityTables, KeysSwitchPagesAndLeave) {
  const KeyCase cases[] = {
      {"21", "FINANZIELLE BELASTBARKEIT - TEIL 1"},   // 1 on page 1 does nothing
      {"222", "FINANZIELLE BELASTBARKEIT - TEIL 2"},  // 2 on page 2 does nothing
      {"221", "FINANZIELLE BELASTBARKEIT - TEIL 1"},      {"22dgx", "FINANZIELLE BELASTBARKEIT - TEIL 2"},
      {"22h{Esc}", "FINANZIELLE BELASTBARKEIT - TEIL 2"},  // help comes back to the page it left
      {"2H{Esc}", "FINANZIELLE BELASTBARKEIT - TEIL 1"},
  };
  for (const KeyCase& c : cases) {
    HeadlessRun run(c.keys);
    EXPECT_EQ(run.Row(3, 19, 52), c.row3_part) << c.keys;
  }
  HeadlessRun in_help("22h");
  EXPECT_EQ(in_help.Row(3).find("BELASTBARKEIT"), std::string::npos);
  for (const char* keys : {"2m", "22M"}) {
    HeadlessRun run(keys);
    EXPECT_TRUE(test_support::AtMainMenu(run)) << keys;
  }
  for (const char* keys : {"2q", "22Q"}) {
    HeadlessRun run(keys);
    EXPECT_EQ(run.Row(8), std::string(80, ' ')) << keys;
  }
}

}  // namespace
}  // namespace kelvorati
