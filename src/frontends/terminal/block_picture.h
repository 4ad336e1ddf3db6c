#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvorati {
class GraphicsFrame;

// The graphics picture in character cells: every cell shows a quadrant character (2 × 2 pieces of
// the picture, from the Block Elements) in two colours, or a character of a text the chart drew.
struct BlockCell {
  char32_t glyph = U' ';
  uint8_t foreground = 0;
  uint8_t background = 0;
  bool operator==(const BlockCell&) const = default;
};

struct BlockPicture {
  int cols = 0;  // the whole terminal
  int rows = 0;
  // Where the picture lies, aspect kept, in the middle of the terminal; the cells around it are blank.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<BlockCell> cells;  // cols × rows, row by row
  const BlockCell& At(int col, int row) const { return cells[static_cast<size_t>(row) * cols + col]; }
  BlockCell& At(int col, int row) { return cells[static_cast<size_t>(row) * cols + col]; }
};

// The quadrant character for the pieces that show the foreground: bit 0 top left, 1 top right,
// 2 bottom left, 3 bottom right.
char32_t QuadrantGlyph(unsigned pieces);

// The picture for a terminal of cols × rows cells of cell_width × cell_height pixels. Each cell
// takes the two colours that weigh most in its part of the picture, a colour weighing more the
// rarer it is in the whole picture (so lines and text outweigh the areas around them), and each
// quarter the one of the two that weighs more in it. The frame's texts are then written over the
// picture as characters at the cells where their strokes stand, in their colour on the colour
// around them; the strokes' pieces under a text are taken away. Texts of one row that would
// overlap are moved apart, into the blank columns beside the picture if need be; a text drawn
// again close by (a shadow under it) is shown once.
BlockPicture RenderBlocks(const GraphicsFrame& frame, int cols, int rows, int cell_width, int cell_height);
// Only where the picture lies (no cells): also the place of an image scaled to cells.
BlockPicture BlockLayout(int cols, int rows, int cell_width, int cell_height);

// The picture reduced to width × height pixels (at most the frame's size): every pixel of the
// frame belongs to exactly one new pixel, which takes the colour that weighs most among its
// pixels, weighed as above. So a one-pixel line is never dropped, not even at the edges.
struct ReducedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> colour;  // width × height colour indices, row by row
  uint8_t At(int x, int y) const { return colour[static_cast<size_t>(y) * width + x]; }
};
ReducedPicture ReducePicture(const GraphicsFrame& frame, int width, int height);
}  // namespace kelvorati
