#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/text_display.h"
#include "display/text_font.h"
#include "display/vga_renderer.h"

namespace kelvorati {

// A picture of the text screen kept up to date cell by cell. A blinking cursor or a clock that
// ticks changes a few cells only; a front end that shows the picture copies those cells' pixels
// and not the whole 720 × 400 each time.
class TextScreenPicture {
 public:
  // Brings the picture to what text shows in phase and returns the blocks of cells drawn anew, top
  // to bottom: each row's span of changed cells, rows with the same span one after the other
  // joined into one block. The first update, and the first after Forget, draws every cell.
  std::vector<CellBlock> Update(const TextDisplay& text, const TextFont& font, BlinkPhase phase);
  const IndexedPicture& Picture() const { return picture_; }
  // The next update draws every cell again (another font, or the picture's copy was lost).
  void Forget() { drawn_ = false; }

 private:
  IndexedPicture picture_;
  // What each cell was drawn from: its code and attribute, its blink phase, the cursor on it.
  std::array<uint32_t, TextDisplay::kCells> looks_{};
  bool drawn_ = false;
};

// The pixels of a block of cells in the text picture.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
PixelRect PixelsOfCells(const CellBlock& block);

}  // namespace kelvorati
