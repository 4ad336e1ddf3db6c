#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/colour.h"

namespace kelvorati {

// The 80 × 25 colour text display as PC display memory holds it: one 16-bit word per cell, low byte
// the CP437 character, high byte the colour attribute. On top of the cells it offers the classic line
// output of a PC console program: a cursor, a current colour pair, printing at the cursor with wrap
// and scroll, print zones and clearing the screen. Every front end shows these cells.
class TextDisplay {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kCells = kRows * kCols;

  TextDisplay();

  // Cells, rows and columns counted from 1. Writes outside the screen are dropped.
  uint16_t Cell(int row, int col) const;
  uint8_t CharAt(int row, int col) const { return Cell(row, col) & 0xFF; }
  uint8_t AttrAt(int row, int col) const { return Cell(row, col) >> 8; }
  void SetCell(int row, int col, uint16_t cell);
  void SetChar(int row, int col, uint8_t ch);  // the attribute stays
  // Block copy of cells into display memory, clipped to the screen.
  void CopyCells(int top_row, int left_col, int row_count, int col_count, const uint16_t* source);

  // Cursor.
  void Locate(int row, int col);
  int CursorRow() const { return cursor_row_; }
  int CursorCol() const { return cursor_col_; }
  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return cursor_visible_; }
  // Scan lines of the cursor block, 0–7 (6–7 is the underline, 0–7 the full block).
  void SetCursorShape(int start_line, int end_line);
  int CursorStartLine() const { return cursor_start_; }
  int CursorEndLine() const { return cursor_end_; }

  // Line output in the current colours. A foreground of 16 + c is colour c blinking.
  void SetColour(int foreground, int background);
  void SetColour(Colour foreground, Colour background, Blink blink = Blink::Off) {
    SetColour(static_cast<int>(foreground) + (blink == Blink::On ? 16 : 0), static_cast<int>(background));
  }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  uint8_t CurrentAttribute() const;
  // Writes CP437 bytes at the cursor; past column 80 the output continues on the next row, past
  // row 25 the screen scrolls up.
  void Print(std::string_view cp437_bytes);
  void NewLine();
  // Moves the cursor to the next 14-column print zone (columns 1, 15, 29, …), writing blanks.
  void NextPrintZone();
  // Every cell blank in the current colours, cursor to row 1, column 1.
  void ClearScreen();

  // Grows whenever a cell or the cursor changes, so a front end knows when to redraw.
  uint64_t Version() const { return version_; }
  const std::array<uint16_t, kCells>& Cells() const { return cells_; }

 private:
  void PutAtCursor(uint8_t ch);
  void ScrollUp();
  void Touch() { ++version_; }

  std::array<uint16_t, kCells> cells_{};
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  bool cursor_visible_ = false;
  int cursor_start_ = 6;
  int cursor_end_ = 7;
  int foreground_ = 7;
  int background_ = 0;
  uint64_t version_ = 0;
};

}  // namespace kelvorati
