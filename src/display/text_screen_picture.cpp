/*
 * Redraws only the cells whose look differs from the last update. LooksOf packs what decides a
 * cell's pixels into one number, Update compares these with the stored ones, groups the
 * differences into blocks and has RenderTextCells paint them. The font is not part of a look, so a
 * change of font goes unnoticed until Forget is called.
 */
#include "display/text_screen_picture.h"

#include <algorithm>

#include "base/colour.h"

namespace kelvorati {
namespace {

// Bits 0–15 of a look are the cell itself; the cursor's scan lines, 0–15, take four bits each, at
// 18–21 and 22–25.
constexpr uint32_t kBlinkHidden = 1u << 16;
constexpr uint32_t kCursorOn = 1u << 17;
constexpr int kCursorTopShift = 18;
constexpr int kCursorBottomShift = 22;

std::array<uint32_t, TextDisplay::kCells> LooksOf(const TextDisplay& text, BlinkPhase phase) {
  std::array<uint32_t, TextDisplay::kCells> looks{};
  for (size_t i = 0; i < looks.size(); ++i) {
    const uint16_t cell = text.Cells()[i];
    looks[i] = cell;
    if (Blinks(static_cast<uint8_t>(cell >> 8)) && !phase.characters_shown) looks[i] |= kBlinkHidden;
  }
  // A cursor that moves changes the look of the cell it leaves as well as the one it enters, so
  // the old one is painted over.
  if (text.CursorVisible() && phase.cursor_shown) {
    const int row = std::clamp(text.CursorRow(), 1, TextDisplay::kRows);
    const int col = std::clamp(text.CursorCol(), 1, TextDisplay::kCols);
    const CursorLines lines = CursorScanLines(text.CursorStartLine(), text.CursorEndLine());
    looks[static_cast<size_t>((row - 1) * TextDisplay::kCols + col - 1)] |=
        kCursorOn | static_cast<uint32_t>(lines.top) << kCursorTopShift |
        static_cast<uint32_t>(lines.bottom) << kCursorBottomShift;
  }
  return looks;
}

}  // namespace

std::vector<CellBlock> TextScreenPicture::Update(const TextDisplay& text, const TextFont& font,
                                                 BlinkPhase phase) {
  const std::array<uint32_t, TextDisplay::kCells> looks = LooksOf(text, phase);
  std::vector<CellBlock> blocks;
  if (!drawn_) {
    picture_ = RenderTextScreen(text, font, phase);
    looks_ = looks;
    drawn_ = true;
    blocks.push_back(CellBlock{1, TextDisplay::kRows, 1, TextDisplay::kCols});
    return blocks;
  }
  for (int row = 1; row <= TextDisplay::kRows; ++row) {
    const size_t start = static_cast<size_t>(row - 1) * TextDisplay::kCols;
    // Columns count from 1, so 0 means no change yet; changes in columns 5 and 9 give the span
    // 5–9, unchanged cells between included.
    int left = 0, right = 0;
    for (int col = 1; col <= TextDisplay::kCols; ++col) {
      if (looks[start + col - 1] == looks_[start + col - 1]) continue;
      if (left == 0) left = col;
      right = col;
    }
    if (left == 0) continue;
    if (!blocks.empty() && blocks.back().bottom == row - 1 && blocks.back().left == left &&
        blocks.back().right == right) {
      blocks.back().bottom = row;
    } else {
      blocks.push_back(CellBlock{row, row, left, right});
    }
  }
  for (const CellBlock& block : blocks) RenderTextCells(text, font, phase, block, picture_);
  looks_ = looks;
  return blocks;
}

PixelRect PixelsOfCells(const CellBlock& block) {
  // The cell in row 2, column 3 gives x 18, y 16, width 9, height 16.
  return PixelRect{(block.left - 1) * kCellWidth, (block.top - 1) * kCellHeight,
                   (block.right - block.left + 1) * kCellWidth, (block.bottom - block.top + 1) * kCellHeight};
}

}  // namespace kelvorati
