/*
 * Checks the screen's buffer of 2000 cells, 25 rows of 80 numbered from 1, each holding the
 * character in its low byte and the attribute in its high byte. Most tests write text or colour by
 * position and read cells back. The others look at the platform's text display, which the buffer
 * reaches through ShowScreenBuffer and on which date and clock appear.
 */
#include "screen/screen_buffer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "frontends/headless/headless_platform.h"

namespace kelvorati {
namespace {

class ScreenBufferTest : public ::testing::Test {
 protected:
  // The order matters: members are built top down, and the platform takes the stream, the screen
  // the platform.
  std::ostringstream out;
  HeadlessPlatform platform{{}, DateTime{2024, 3, 5, 9, 41, 7}, out};
  Screen screen{platform};
};

TEST_F(ScreenBufferTest, ClearFillsEveryCellWithWhiteBlankWhateverTheArgument) {
  for (int argument : {0, 1}) {
    screen.PutText(1, "x");
    screen.ClearScreenBuffer(argument);
    for (int pos : {1, 1000, 2000}) EXPECT_EQ(screen.CellAt(pos), 0x0F20);
  }
}

TEST_F(ScreenBufferTest, EmptyTextChangesNothing) {
  screen.PutText(5, "");
  // Nothing was cleared here, so a new screen already holds white blanks.
  EXPECT_EQ(screen.CellAt(5), 0x0F20);
}

TEST_F(ScreenBufferTest, TextsRunOnIntoTheNextRowAndFillTheLastRow) {
  // Row 25 starts at 24 * 80 + 1 = 1921, so 80 characters end exactly on cell 2000.
  screen.PutText(1921, std::string(80, 'z'));
  EXPECT_EQ(screen.CellAt(1921) & 0xFF, 'z');
  EXPECT_EQ(screen.CellAt(2000) & 0xFF, 'z');
  screen.PutText(70, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(screen.CellAt(80) & 0xFF, 'K');
  EXPECT_EQ(screen.CellAt(81) & 0xFF, 'L');
  EXPECT_EQ(screen.CellAt(89) & 0xFF, 'T');
}

TEST_F(ScreenBufferTest, WritesPastTheLastCellAreClipped) {
  screen.PutText(1995, std::string(100, 'q'));
  screen.PaintRun(1990, 5000, 0x1E);
  // The text's first six characters fall on -5 to 0; only "g" lands on cell 1.
  screen.PutText(-5, "abcdefg");
  EXPECT_EQ(screen.CellAt(2000), 0x1E71);
  EXPECT_EQ(screen.CellAt(1) & 0xFF, 'g');
  EXPECT_EQ(screen.CellAt(2001), 0);
}

TEST_F(ScreenBufferTest, PaintAndTextKeepEachOthersHalfInEitherOrder) {
  Screen other(platform);
  screen.PaintRun(10, 3, 0x1F);
  screen.PutText(10, "abc");
  other.PutText(10, "abc");
  other.PaintRun(10, 3, 0x1F);
  // Cells 9 and 13 lie just outside the run and must match too.
  for (int pos = 9; pos <= 13; ++pos) EXPECT_EQ(screen.CellAt(pos), other.CellAt(pos)) << pos;
  EXPECT_EQ(screen.CellAt(11), 0x1F62);
  screen.PaintRun(10, 1, 0x1234);  // only the low byte of an attribute counts
  EXPECT_EQ(screen.CellAt(10), 0x3461);
}

TEST_F(ScreenBufferTest, ShowCopiesTheWholeBufferToTheDisplay) {
  screen.PutText(81, "Hallo");
  screen.PaintRun(81, 5, 31);
  screen.ShowScreenBuffer();
  EXPECT_EQ(platform.Text().Cell(2, 1), 0x1F48);
  EXPECT_EQ(platform.Text().Cell(25, 80), 0x0F20);
}

struct DateCase {
  DateTime date;
  const char* shown;
};

TEST_F(ScreenBufferTest, DateIsDayMonthTwoDigitYear) {
  for (const DateCase& c : {DateCase{{2024, 3, 5}, "05.03.24"}, DateCase{{1999, 12, 31}, "31.12.99"}}) {
    HeadlessPlatform dated({}, c.date, out);
    Screen s(dated);
    s.ShowDate(4, 2);
    std::string shown;
    for (int col = 4; col <= 11; ++col) shown += static_cast<char>(dated.Text().CharAt(2, col));
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(ScreenBufferTest, ClockShowsOnTheFirstNewSecondAndStandsAfterStop) {
  HeadlessPlatform ticking(ParseKeyScript("{tick 1}a{tick 1}b{tick 5}c"), DateTime{2024, 3, 5, 9, 41, 7}, out);
  Screen s(ticking);
  s.ClockColumn = 13;
  s.ClockRow = 2;
  const auto clock_text = [&] {
    std::string shown;
    for (int col = 13; col <= 20; ++col) shown += static_cast<char>(ticking.Text().CharAt(2, col));
    return shown;
  };
  s.StartClock();
  // Starting draws nothing by itself; the time appears once a second has passed.
  EXPECT_EQ(clock_text(), "        ");
  ticking.PollUntilKey();
  EXPECT_EQ(clock_text(), "09:41:08");
  ticking.PollUntilKey();
  EXPECT_EQ(clock_text(), "09:41:09");
  s.StopClock();
  // Five more seconds pass before "c", yet the stopped clock keeps its last time.
  ticking.PollUntilKey();
  EXPECT_EQ(clock_text(), "09:41:09");
}

}  // namespace
}  // namespace kelvorati
