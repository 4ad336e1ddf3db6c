#include "frontends/terminal/block_fills.h"

#include <algorithm>
#include <array>
#include <utility>

#include "display/graphics_frame.h"

namespace kelvorati {
namespace {

constexpr int kW = GraphicsFrame::kWidth;
constexpr int kH = GraphicsFrame::kHeight;
constexpr uint16_t kNoFill = 0xFFFF;

// A tile's ground is what its clear bits give, colour 0, where it holds that; its ink the commonest
// of the other colours.
struct TileLook {
  uint8_t ink = 0;
  uint8_t ground = 0;
  double density = 1;
};

TileLook LookOf(const FrameFill& fill) {
  std::array<int, 16> count{};
  for (const auto& row : fill.tile)
    for (const uint8_t c : row) ++count[c & 15];
  TileLook look;
  int ground = 0;
  if (count[0] == 0)
    for (int c = 1; c < 16; ++c)
      if (count[c] > count[ground]) ground = c;
  int ink = -1;
  for (int c = 0; c < 16; ++c)
    if (c != ground && count[c] > 0 && (ink < 0 || count[c] > count[ink])) ink = c;
  const int total = static_cast<int>(fill.tile.size()) * 8;
  look.ground = static_cast<uint8_t>(ground);
  look.ink = static_cast<uint8_t>(ink < 0 ? ground : ink);
  look.density = ink < 0 ? 1.0 : static_cast<double>(total - count[ground]) / total;
  return look;
}

// How much of a fill's ink a cell (or the whole area) still shows.
struct InkCount {
  int expected = 0;
  int standing = 0;
  // A fill painted over since (a rectangle of ground colour, say) keeps the ground pixels of its
  // tile, which must not bring it back: half its ink at least must stand.
  bool Alive() const { return 2 * standing >= expected; }
};

}  // namespace

BlockCell ShadeCell(double density, uint8_t ink, uint8_t ground) {
  if (density >= 7.0 / 8) return ink == 0 ? BlockCell{U' ', 0, 0} : BlockCell{U'\u2588', ink, ink};
  const char32_t glyph = density >= 5.0 / 8 ? U'\u2593' : density >= 3.0 / 8 ? U'\u2592' : U'\u2591';
  return BlockCell{glyph, ink, ground};
}

bool IsShadeGlyph(char32_t glyph) {
  return glyph == U'\u2591' || glyph == U'\u2592' || glyph == U'\u2593' || glyph == U'\u2588';
}

FillView SeeFills(const GraphicsFrame& frame, int width, int height) {
  const std::vector<FrameFill>& fills = frame.Fills();
  FillView view;
  view.pixels = frame.Pixels();
  view.cells.assign(static_cast<size_t>(width) * height, std::nullopt);
  if (fills.empty()) return view;
  std::vector<TileLook> looks;
  looks.reserve(fills.size());
  for (const FrameFill& fill : fills) looks.push_back(LookOf(fill));
  // Which fill each pixel was given by last, and what it was given.
  std::vector<uint16_t> owner(static_cast<size_t>(kW) * kH, kNoFill);
  std::vector<uint8_t> given(static_cast<size_t>(kW) * kH, 0);
  const auto each_pixel = [](const FrameFill& fill, const auto& take) {
    for (const FrameFill::Run& run : fill.runs) {
      if (run.y < 0 || run.y >= kH) continue;
      const std::array<uint8_t, 8>& tile_row = fill.tile[static_cast<size_t>(run.y) % fill.tile.size()];
      for (int x = std::max(run.left, 0); x <= std::min(run.right, kW - 1); ++x)
        take(static_cast<size_t>(run.y) * kW + x, tile_row[static_cast<size_t>(x) & 7]);
    }
  };
  for (size_t f = 0; f < fills.size(); ++f) {
    each_pixel(fills[f], [&](size_t at, uint8_t colour) {
      owner[at] = static_cast<uint16_t>(f);
      given[at] = colour;
    });
  }
  const std::vector<uint8_t>& pixels = frame.Pixels();
  std::vector<InkCount> whole(fills.size());
  for (size_t f = 0; f < fills.size(); ++f) {
    each_pixel(fills[f], [&](size_t at, uint8_t colour) {
      if (owner[at] != f || colour == looks[f].ground) return;
      ++whole[f].expected;
      whole[f].standing += pixels[at] == colour;
    });
  }
  // Cell (col, row) holds the frame's columns x with x · width / kW = col, and the rows likewise.
  const auto first = [](int cell, int cells, int size) { return (cell * size + cells - 1) / cells; };
  for (int row = 0; row < height; ++row) {
    const int y0 = first(row, height, kH), y1 = first(row + 1, height, kH);
    for (int col = 0; col < width; ++col) {
      const int x0 = first(col, width, kW), x1 = first(col + 1, width, kW);
      // The fills the cell holds, few as a rule.
      std::vector<std::pair<uint16_t, InkCount>> held;
      bool one_tile = true;  // every pixel of one fill, as that fill gave it
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const size_t at = static_cast<size_t>(y) * kW + x;
          const uint16_t f = owner[at];
          if (f == kNoFill || pixels[at] != given[at]) one_tile = false;
          if (f == kNoFill) continue;
          if (!held.empty() && held.front().first != f) one_tile = false;
          auto it = held.begin();
          while (it != held.end() && it->first != f) ++it;
          if (it == held.end()) it = held.insert(held.end(), {f, InkCount{}});
          if (given[at] != looks[f].ground) {
            ++it->second.expected;
            it->second.standing += pixels[at] == given[at];
          }
        }
      }
      if (held.empty()) continue;
      const auto alive = [&](const std::pair<uint16_t, InkCount>& h) {
        return h.second.expected > 0 ? h.second.Alive() : whole[h.first].Alive();
      };
      if (one_tile && alive(held.front())) {
        const TileLook& look = looks[held.front().first];
        view.cells[static_cast<size_t>(row) * width + col] = ShadeCell(look.density, look.ink, look.ground);
      }
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const size_t at = static_cast<size_t>(y) * kW + x;
          const uint16_t f = owner[at];
          if (f == kNoFill || pixels[at] != given[at]) continue;
          auto it = held.begin();
          while (it->first != f) ++it;
          if (alive(*it)) view.pixels[at] = static_cast<uint8_t>(looks[f].ink | kStandsForFill);
        }
      }
    }
  }
  return view;
}

}  // namespace kelvorati
