/*
 * Composes a framed screen in memory and copies it to the text display as one block, while the
 * date and clock are written straight to the display. Characters and attributes are set
 * independently, so text and colour may go into a cell in either order before ShowScreenBuffer.
 * Date and clock never enter the buffer, so showing it again covers them until they are next
 * written.
 */
#include "screen/screen_buffer.h"

#include "machine/platform.h"

namespace kelvorati {

Screen::Screen(Platform& platform) : platform_(platform) {
  ScreenBuffer.fill(kBlankCell);
  // The handler keeps this pointer, so the Screen must stay at its address as long as the platform
  // can call it.
  platform_.SetTimerHandler([this] { ClockTick(); });
}

uint16_t Screen::CellAt(int position) const {
  return position >= 1 && position <= kCells ? ScreenBuffer[position - 1] : 0;
}

void Screen::ClearScreenBuffer(int /*ignored*/) { ScreenBuffer.fill(kBlankCell); }

void Screen::PutText(int position, std::string_view text) {
  for (size_t k = 0; k < text.size(); ++k) {
    // Cells outside the buffer are skipped singly: a text at position -1 appears from its third
    // character on.
    long i = position + static_cast<long>(k);
    if (i < 1 || i > kCells) continue;
    uint16_t& cell = ScreenBuffer[i - 1];
    cell = MakeCell(static_cast<uint8_t>(text[k]), static_cast<uint8_t>(cell >> 8));
  }
}

void Screen::PaintRun(int position, int length, int attribute) {
  for (long i = position; i < static_cast<long>(position) + length; ++i) {
    if (i < 1 || i > kCells) continue;
    uint16_t& cell = ScreenBuffer[i - 1];
    cell = MakeCell(static_cast<uint8_t>(cell & 0xFF), static_cast<uint8_t>(attribute));
  }
}

void Screen::ShowScreenBuffer() { CopyCellsToDisplay(1, 1, 25, 80, ScreenBuffer.data()); }

void Screen::CopyCellsToDisplay(int top_row, int left_col, int row_count, int col_count,
                                const uint16_t* source) {
  // The whole block reaches the display before the front end shows anything, so a framed screen
  // always appears in one piece; no tick can come in between.
  platform_.Text().CopyCells(top_row, left_col, row_count, col_count, source);
}

void Screen::ShowDate(int column, int row) {
  DateTime today = platform_.Now();
  PutTwoDigits(today.day, column, row);
  PutDisplayChar(column + 2, row, 46);
  PutTwoDigits(today.month, column + 3, row);
  PutDisplayChar(column + 5, row, 46);
  PutTwoDigits(today.year % 100, column + 6, row);
}

void Screen::PutTwoDigits(int value, int column, int row) {
  // Meant for 0 to 99: 7 is written as 07, but 100 would give tens code 58, a colon.
  int tens = value / 10;
  PutDisplayChar(column, row, 48 + tens);
  int units = (value - 10 * (value / 10)) & 255;
  PutDisplayChar(column + 1, row, 48 + units);
}

void Screen::PutDisplayChar(int column, int row, int code) {
  platform_.Text().SetChar(row, column, static_cast<uint8_t>(code));
}

void Screen::StartClock() { platform_.EnableTimer(true); }

void Screen::StopClock() { platform_.EnableTimer(false); }

void Screen::ClockTick() {
  DateTime now = platform_.Now();
  // Several ticks may fall within one second; only a changed second redraws the clock.
  if (now.second == LastClockSecond) return;
  PutTwoDigits(now.hour, ClockColumn, ClockRow);
  PutTwoDigits(now.minute, ClockColumn + 3, ClockRow);
  PutTwoDigits(now.second, ClockColumn + 6, ClockRow);
  PutDisplayChar(ClockColumn + 2, ClockRow, 58);
  PutDisplayChar(ClockColumn + 5, ClockRow, 58);
  LastClockSecond = now.second;
}

}  // namespace kelvorati
