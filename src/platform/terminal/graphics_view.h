#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvorati {
class GraphicsFrame;

// Shows the 640 × 480 graphics picture in the terminal (ncurses is active around the call): as a
// sixel image when the terminal says it can show them, otherwise as half-block characters in the
// sixteen colours, scaled to the terminal's size. The environment variable KELVORATI_GRAPHICS set
// to "sixel" or "blocks" skips asking the terminal.
void ShowGraphicsInTerminal(const GraphicsFrame& frame);

// Whether a reply to the primary device-attributes query (ESC [ c), "ESC [ ? 62 ; 4 ; 22 c" and
// the like, lists attribute 4, sixel graphics.
bool ReplyAnnouncesSixel(std::string_view reply);

// The picture scaled to fit max_width × max_height, the aspect ratio kept: the colour of a new
// pixel is the one that covers most of its part of the picture, with colours that are rare in the
// whole picture (lines, text) counting for more than the large areas around them.
struct ReducedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> colour;  // width × height colour indices, row by row
};
ReducedPicture ReducePicture(const GraphicsFrame& frame, int max_width, int max_height);

// The picture as cols × (2 · rows) cells of one colour each, two cells to a character.
struct HalfBlockPicture {
  int cols = 0;
  int rows = 0;                 // character rows; each holds two picture rows
  std::vector<uint8_t> colour;  // cols × 2 · rows colour indices, row by row
  uint8_t At(int x, int y) const { return colour[static_cast<size_t>(y) * cols + x]; }
};
HalfBlockPicture ScaleToHalfBlocks(const GraphicsFrame& frame, int terminal_cols, int terminal_rows);

// The picture as a sixel image (a DCS string), made smaller to fit max_width × max_height pixels
// if need be; empty if it could not be encoded.
std::string EncodeSixel(const GraphicsFrame& frame, int max_width = 640, int max_height = 480);
}  // namespace kelvorati
