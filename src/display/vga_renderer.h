#pragma once

#include <cstdint>
#include <vector>

#include "display/display_content.h"
#include "display/graphics_frame.h"
#include "display/text_display.h"
#include "display/text_font.h"

namespace kelvorati {

// What a VGA shows on its screen, pixel by pixel, as colour indices into kVgaPalette. Every front
// end that draws pixels (the window, the display pictures) draws with this, so they all look alike.

// A picture of colour indices 0–15, row by row.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> colour;
  uint8_t At(int x, int y) const { return colour[static_cast<size_t>(y) * width + x]; }
};

// Text mode cells are 9 × 16 pixels: 720 × 400 for the 80 × 25 cells.
inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = TextFont::kGlyphHeight;
inline constexpr int kTextPictureWidth = TextDisplay::kCols * kCellWidth;
inline constexpr int kTextPictureHeight = TextDisplay::kRows * kCellHeight;

// The two things that blink: characters with attribute bit 7, shown in their foreground colour in
// one phase and all background in the other, and the cursor. The VGA counts its frames (70 a
// second in text mode) for both: characters change every 16 frames, the cursor every 8.
struct BlinkPhase {
  bool characters_shown = true;
  bool cursor_shown = true;
  friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};
BlinkPhase BlinkPhaseAt(int64_t elapsed_ms);
// Milliseconds from elapsed_ms until either phase changes next (at least 1).
int64_t MsUntilBlinkChange(int64_t elapsed_ms);

// Whether the picture of the text display depends on the blink phase at all.
bool TextScreenBlinks(const TextDisplay& text);

// Everything a picture of the display depends on, so that a front end draws again only when it
// changed: the mode, the version of what the mode shows, and the blink phase where it shows.
struct PictureState {
  int mode = -1;
  uint64_t version = 0;
  BlinkPhase phase;
  friend bool operator==(const PictureState&, const PictureState&) = default;
};
PictureState PictureStateAt(const DisplayContent& display, int64_t elapsed_ms);
// Milliseconds until the picture changes by itself (blinking), or −1 when it does not.
int MsUntilPictureChanges(const DisplayContent& display, int64_t elapsed_ms);

// The text display in 9 × 16 cells: the ninth column repeats the eighth for the line-drawing codes
// C0–DF, so frames and bars join up, and is background for all others; the cursor, when visible
// and in its shown phase, is drawn over its cell's scan lines in the cell's foreground colour.
IndexedPicture RenderTextScreen(const TextDisplay& text, const TextFont& font, BlinkPhase phase);
// The cells from row top to bottom and column left to right (1-based, inclusive) drawn as
// RenderTextScreen draws them into a text-sized picture, the rest of it left as it is.
struct CellBlock {
  int top = 1, bottom = 1, left = 1, right = 1;
  friend bool operator==(const CellBlock&, const CellBlock&) = default;
};
void RenderTextCells(const TextDisplay& text, const TextFont& font, BlinkPhase phase, const CellBlock& block,
                     IndexedPicture& picture);
// The 640 × 480 graphics frame as it is.
IndexedPicture RenderGraphicsFrame(const GraphicsFrame& frame);
// Whichever of the two the display shows now.
IndexedPicture RenderDisplay(const DisplayContent& display, const TextFont& font, BlinkPhase phase);

// Colour index 0–15 as a 32-bit pixel 0xAARRGGBB (alpha opaque).
uint32_t ArgbColour(uint8_t index);
// The picture as 32-bit pixels 0xAARRGGBB (alpha opaque), row by row, into argb.
void ToArgb(const IndexedPicture& picture, std::vector<uint32_t>& argb);

// The scan lines (0–15, inclusive) the cursor covers for a shape given in the 8-line form the
// program sets (6–7 underline, 0–7 full block).
struct CursorLines {
  int top;
  int bottom;
};
CursorLines CursorScanLines(int start_line, int end_line);

}  // namespace kelvorati
