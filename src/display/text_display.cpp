/*
 * Holds a grid of text cells, character in the low byte and attribute in the high byte, and a
 * 1-based cursor. Direct cell access ignores positions off the screen, while printing goes through
 * the cursor, wraps and scrolls. Setting the colours changes no cell; they apply to what is
 * printed, scrolled in or cleared afterwards.
 */
#include "display/text_display.h"

#include <algorithm>

namespace kelvorati {
namespace {
bool OnScreen(int row, int col) {
  return row >= 1 && row <= TextDisplay::kRows && col >= 1 && col <= TextDisplay::kCols;
}
int Index(int row, int col) { return (row - 1) * TextDisplay::kCols + (col - 1); }
}  // namespace

TextDisplay::TextDisplay() {
  cells_.fill(MakeCell(' ', Attribute(Colour::LightGrey, Colour::Black)));
}

uint16_t TextDisplay::Cell(int row, int col) const { return OnScreen(row, col) ? cells_[Index(row, col)] : 0; }

void TextDisplay::SetCell(int row, int col, uint16_t cell) {
  if (!OnScreen(row, col)) return;
  cells_[Index(row, col)] = cell;
  Touch();
}

void TextDisplay::SetChar(int row, int col, uint8_t ch) {
  if (!OnScreen(row, col)) return;
  uint16_t& cell = cells_[Index(row, col)];
  cell = static_cast<uint16_t>((cell & 0xFF00) | ch);
  Touch();
}

void TextDisplay::CopyCells(int top_row, int left_col, int row_count, int col_count, const uint16_t* source) {
  // The display rows are 80 cells apart and the source simply continues, so a block is one run.
  for (int r = 0; r < row_count; ++r) {
    // A cell off the screen is dropped but still uses up its source value, so a clipped block
    // stays aligned.
    for (int c = 0; c < col_count; ++c) SetCell(top_row + r, left_col + c, *source++);
  }
}

void TextDisplay::Locate(int row, int col) {
  cursor_row_ = std::clamp(row, 1, kRows);
  cursor_col_ = std::clamp(col, 1, kCols);
  Touch();
}

void TextDisplay::SetCursorVisible(bool visible) {
  cursor_visible_ = visible;
  Touch();
}

void TextDisplay::SetCursorShape(int start_line, int end_line) {
  cursor_start_ = start_line;
  cursor_end_ = end_line;
  Touch();
}

void TextDisplay::SetColour(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 15;
}

// Bit 4 of the foreground becomes the blink bit and the background keeps three bits: foreground 20
// on background 1 gives 0x80 | 0x10 | 0x04 = 0x94.
uint8_t TextDisplay::CurrentAttribute() const {
  int blink = (foreground_ & 16) ? 0x80 : 0;
  return static_cast<uint8_t>(blink | ((background_ & 7) << 4) | (foreground_ & 15));
}

void TextDisplay::PutAtCursor(uint8_t ch) {
  // The wrap waits for another character, so filling the last column of the bottom row does not
  // scroll yet.
  if (cursor_col_ > kCols) {
    cursor_col_ = 1;
    NewLine();
  }
  cells_[Index(cursor_row_, cursor_col_)] = MakeCell(ch, CurrentAttribute());
  ++cursor_col_;
}

void TextDisplay::Print(std::string_view cp437_bytes) {
  for (char c : cp437_bytes) PutAtCursor(static_cast<uint8_t>(c));
  // A cursor that ran off the right edge rests on the last column until the next character.
  Touch();
}

void TextDisplay::NewLine() {
  cursor_col_ = 1;
  if (cursor_row_ >= kRows) {
    ScrollUp();
  } else {
    ++cursor_row_;
  }
  Touch();
}

void TextDisplay::NextPrintZone() {
  if (cursor_col_ > kCols) {
    cursor_col_ = 1;
    NewLine();
  }
  // Zones are 14 columns wide: column 1 leads to 15 and column 70 to 71, but 71 would lead to 85,
  // past the edge, so a new line starts instead.
  int next = ((cursor_col_ - 1) / 14 + 1) * 14 + 1;
  if (next > kCols) {
    NewLine();
    return;
  }
  while (cursor_col_ < next) PutAtCursor(' ');
  Touch();
}

// Leaves the cursor and Touch() to the caller; the freed bottom row takes the current colours.
void TextDisplay::ScrollUp() {
  std::copy(cells_.begin() + kCols, cells_.end(), cells_.begin());
  const uint16_t blank = MakeCell(' ', CurrentAttribute());
  std::fill(cells_.end() - kCols, cells_.end(), blank);
}

void TextDisplay::ClearScreen() {
  cells_.fill(MakeCell(' ', CurrentAttribute()));
  cursor_row_ = 1;
  cursor_col_ = 1;
  Touch();
}

}  // namespace kelvorati
