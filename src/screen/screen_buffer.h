#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/colour.h"

namespace kelvorati {

class Platform;

// The off-screen copy of the 80 × 25 text display in which framed screens are composed, and the
// date and running clock of the framed screens' header line, which go straight to the display.
// Positions are (row − 1) × 80 + column, 1 to 2000.
class Screen {
 public:
  static constexpr int kCells = 2000;

  explicit Screen(Platform& platform);

  // Cell at a position 1–2000; 0 outside.
  uint16_t CellAt(int position) const;

  void ClearScreenBuffer(int ignored);
  // Writes the text's bytes into the characters of consecutive cells; a text running past
  // column 80 continues in the next row; anything past cell 2000 is dropped.
  void PutText(int position, std::string_view text);
  // Sets the attribute of consecutive cells; only the low 8 bits of the attribute count.
  void PaintRun(int position, int length, int attribute);
  void PaintRun(int position, int length, Colour foreground, Colour background, Blink blink = Blink::Off) {
    PaintRun(position, length, Attribute(foreground, background, blink));
  }
  void ShowScreenBuffer();
  void CopyCellsToDisplay(int top_row, int left_col, int row_count, int col_count, const uint16_t* source);

  void ShowDate(int column, int row);
  void PutTwoDigits(int value, int column, int row);
  void PutDisplayChar(int column, int row, int code);

  void StartClock();
  void StopClock();
  void ClockTick();

  // The clock state the framed screens set.
  int ClockColumn = 0;
  int ClockRow = 0;
  int LastClockSecond = 0;

 private:
  Platform& platform_;
  std::array<uint16_t, kCells> ScreenBuffer{};
};

}  // namespace kelvorati
