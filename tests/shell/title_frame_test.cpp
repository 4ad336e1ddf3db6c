/*
 * Checks the frame that surrounds the program's screens: its texts, its colours, and the date and
 * clock in the title row. FrameRun draws the frame once in its constructor, and the tests read the
 * text screen afterwards. The scripted tick and key stay unread until a test calls PollUntilKey,
 * so the frame can be seen both before and after the clock first shows.
 */
#include "calculations/calculations.h"
#include "shell/title_frame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

// Declaration order matters: out, then the platform using it, then the program on that platform.
struct FrameRun {
  std::ostringstream out;
  HeadlessPlatform platform{ParseKeyScript("{tick 1}x"), test_support::kTestClock, out};
  Program program{platform, TheCalculations()};

  FrameRun() { DrawFrameScreen(program); }
  std::string Row(int row, int from = 1, int to = 80) const {
    return test_support::RowText(platform.Text(), row, from, to);
  }
};

std::string Shades(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "░";
  return s;
}

TEST(TitleFrame, TextsSitInTheirRowsAndColumns) {
  FrameRun frame;
  // One shade, 78 blanks and one shade fill the 80 columns of a row in the work area.
  const std::string work_row = "░" + std::string(78, ' ') + "░";
  for (int row : {1, 4, 5, 22, 24}) EXPECT_EQ(frame.Row(row), Shades(80)) << row;
  for (int row : {6, 13, 21}) EXPECT_EQ(frame.Row(row), work_row) << row;
  EXPECT_EQ(frame.Row(2, 1, 3), "░░ ");
  EXPECT_EQ(frame.Row(2, 29, 50), "K E L V O R A T I  4.0");
  EXPECT_EQ(frame.Row(2, 63, 76), "VON VANTOMIRIX");
  EXPECT_EQ(frame.Row(2, 77, 80), " ░░░");
  EXPECT_EQ(frame.Row(3), "░░" + std::string(75, ' ') + "░░░");
  EXPECT_EQ(frame.Row(23), "░  (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UIT - ENDE KELVORATI 4.0  ░");
  EXPECT_EQ(frame.Row(25), std::string(80, ' '));
}

TEST(TitleFrame, ColourRunsAndTheBlankCellsAroundThem) {
  FrameRun frame;
  // Each entry is row, first column, last column and attribute. In the key line the shade, two
  // blanks and a bracket put H in column 5; "ILFE" and the next bracket put G in column 14.
  test_support::ExpectAttributeRuns(frame.platform.Text(), {
      {1, 1, 80, 0x0F},  {2, 1, 2, 0x0F},   {2, 3, 77, 0x1F},  {2, 78, 80, 0x0F}, {3, 3, 77, 0x1F},
      {3, 78, 79, 0x08}, {3, 80, 80, 0x0F}, {4, 1, 4, 0x0F},   {4, 5, 79, 0x08},  {4, 80, 80, 0x0F},
      {6, 1, 1, 0x0F},   {6, 2, 79, 0x07},  {21, 2, 79, 0x07}, {21, 80, 80, 0x0F}, {22, 1, 80, 0x0F},
      // Key line: the letters H, G, N, M yellow on blue, Q light red on blue, the rest white on blue.
      {23, 1, 1, 0x0F},  {23, 2, 4, 0x1F},  {23, 5, 5, 0x1E},  {23, 6, 13, 0x1F}, {23, 14, 14, 0x1E},
      {23, 15, 23, 0x1F}, {23, 24, 24, 0x1E}, {23, 25, 43, 0x1F}, {23, 44, 44, 0x1E}, {23, 45, 51, 0x1F},
      {23, 52, 52, 0x1C}, {23, 53, 79, 0x1F}, {23, 80, 80, 0x0F}, {25, 1, 80, 0x0F},
  });
}

TEST(TitleFrame, DateAtOnceAndTheClockFromTheNextSecond) {
  FrameRun frame;
  EXPECT_EQ(frame.Row(2, 4, 11), "05.03.93");
  EXPECT_EQ(frame.Row(2, 12, 21), std::string(10, ' '));
  EXPECT_TRUE(frame.platform.TimerEnabled());
  // Plays the scripted tick and stops at the x. The clock then fills columns 13 to 20, blank until
  // now, and already shows second 08.
  frame.platform.PollUntilKey();
  EXPECT_EQ(frame.Row(2, 3, 22), " 05.03.93 09:41:08  ");
  EXPECT_EQ(frame.platform.Text().AttrAt(2, 13), 0x1F);  // the clock writes characters only
}

}  // namespace
}  // namespace kelvorati
