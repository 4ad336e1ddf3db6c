#pragma once

#include <utility>
#include <vector>

#include "display/graphics_canvas.h"
#include "display/graphics_frame.h"

namespace kelvorati::test_support {

// The first fill of this program, kept as the measure of the faster one: it marks the area in a
// mask of the whole frame, then walks all of the frame's pixels to paint it. Pixel coordinates.
inline void ReferenceFill(GraphicsFrame& frame, int sx, int sy, const PlanarTile& tile, int plain_colour,
                          int border_colour) {
  constexpr int kW = GraphicsFrame::kWidth;
  constexpr int kH = GraphicsFrame::kHeight;
  if (!GraphicsFrame::InFrame(sx, sy)) return;
  const uint8_t border = static_cast<uint8_t>(border_colour & 15);
  const std::vector<uint8_t>& pixels = frame.Pixels();
  std::vector<uint8_t> inside(static_cast<size_t>(kW) * kH, 0);
  const auto open = [&](int px, int py) {
    const size_t at = static_cast<size_t>(py) * kW + px;
    return inside[at] == 0 && pixels[at] != border;
  };
  std::vector<std::pair<int, int>> seeds;
  seeds.emplace_back(sx, sy);
  while (!seeds.empty()) {
    auto [px, py] = seeds.back();
    seeds.pop_back();
    if (!open(px, py)) continue;
    int left = px;
    while (left > 0 && open(left - 1, py)) --left;
    int right = px;
    while (right < kW - 1 && open(right + 1, py)) ++right;
    for (int i = left; i <= right; ++i) inside[static_cast<size_t>(py) * kW + i] = 1;
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= kH) continue;
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        const bool o = open(i, ny);
        if (o && !in_run) seeds.emplace_back(i, ny);
        in_run = o;
      }
    }
  }
  const bool plain = tile.Empty();
  for (int py = 0; py < kH; ++py) {
    for (int px = 0; px < kW; ++px) {
      if (!inside[static_cast<size_t>(py) * kW + px]) continue;
      frame.SetPixel(px, py, plain ? static_cast<uint8_t>(plain_colour & 15) : tile.ColourAt(px, py));
    }
  }
}

}  // namespace kelvorati::test_support
