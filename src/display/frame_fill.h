#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kelvorati {

// An area a fill painted, kept beside its pixels so that a front end whose cells are coarser than
// the fill's pattern (character cells) can show the area as that pattern's shade instead of the
// few dots of it a cell happens to catch.
struct FrameFill {
  struct Run {
    int y, left, right;  // the pixels left to right of row y, both ends included
    bool operator==(const Run&) const = default;
  };
  // The tile's colours, anchored at the frame's origin: the pixel (x, y) of the area was given
  // tile[y % rows][x % 8]. A plain fill has one row of one colour.
  std::vector<std::array<uint8_t, 8>> tile;
  std::vector<Run> runs;
  bool operator==(const FrameFill&) const = default;

  uint8_t ColourAt(int x, int y) const {
    return tile[static_cast<size_t>(y) % tile.size()][static_cast<size_t>(x) & 7];
  }
};

}  // namespace kelvorati
