#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/terminal/block_picture.h"

namespace kelvorati {
class GraphicsFrame;

// What the block picture makes of the frame's fills. The chart patterns are sparse dots and
// hatches (a few percent of ink for some), which a 2 × 2 cell that keeps one-pixel lines drops;
// so a cell lying wholly in a fill's area, showing nothing but its tile, becomes a shade of the
// tile's ink on its ground (light, medium, dark as dense as the tile, or the ink itself), and
// everywhere else the pixels of a tile still standing count as its ink, so that the cells along
// the outlines show the area's colour beside the line rather than black.
inline constexpr uint8_t kStandsForFill = 16;
struct FillView {
  // kWidth × kHeight, the frame's with the above; a pixel standing for a pattern is marked.
  std::vector<uint8_t> pixels;
  std::vector<std::optional<BlockCell>> cells;  // width × height, the shade where a cell has one
};
FillView SeeFills(const GraphicsFrame& frame, int width, int height);

// The cell for a tile whose share of ink is density (0 to 1).
BlockCell ShadeCell(double density, uint8_t ink, uint8_t ground);

// Whether a glyph is one of the shades (or the full block) a fill is shown with.
bool IsShadeGlyph(char32_t glyph);

}  // namespace kelvorati
