#include "platform/graphics_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvorati {
namespace {

// Far enough outside any frame to stay invisible, small enough that the line arithmetic in 64 bits
// cannot overflow.
constexpr double kCoordinateLimit = 1 << 30;

int64_t ToPixel(double value) {
  if (std::isnan(value)) return static_cast<int64_t>(-kCoordinateLimit);
  return static_cast<int64_t>(std::nearbyint(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)));
}

// a / b rounded to the nearest integer, halves upwards; b > 0.
int64_t RoundedQuotient(int64_t a, int64_t b) {
  int64_t n = 2 * a + b;
  int64_t d = 2 * b;
  int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}

}  // namespace

uint8_t PlanarTile::ColourAt(int x, int y) const {
  const int rows = Rows();
  if (rows == 0) return 0;
  const size_t row = static_cast<size_t>(((y % rows) + rows) % rows);
  const int bit = 7 - (((x % 8) + 8) % 8);
  if (planes == 1) return ((static_cast<uint8_t>(bytes[row]) >> bit) & 1) ? one_plane_colour : 0;
  uint8_t colour = 0;
  for (int plane = 0; plane < planes && plane < 8; ++plane) {
    if ((static_cast<uint8_t>(bytes[row * planes + plane]) >> bit) & 1)
      colour |= static_cast<uint8_t>(1 << plane);
  }
  return colour;
}

double GraphicsCanvas::ScaleX() const {
  return logical_ ? static_cast<double>(GraphicsFrame::kWidth) / kLogicalWidth : 1.0;
}
double GraphicsCanvas::ScaleY() const {
  return logical_ ? static_cast<double>(GraphicsFrame::kHeight) / kLogicalHeight : 1.0;
}

int GraphicsCanvas::PixelX(double x) const {
  return static_cast<int>(ToPixel(x * ScaleX()));
}
int GraphicsCanvas::PixelY(double y) const {
  return static_cast<int>(ToPixel(y * ScaleY()));
}

// Steps along the longer axis, and only over the part of it inside the frame, so a line that is
// mostly off screen costs no more than one across it.
void GraphicsCanvas::PixelLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t colour) {
  const int64_t dx = x1 - x0;
  const int64_t dy = y1 - y0;
  if (dx == 0 && dy == 0) {
    frame_.SetPixel(static_cast<int>(x0), static_cast<int>(y0), colour);
    return;
  }
  if (std::llabs(dx) >= std::llabs(dy)) {
    if (x0 > x1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    const int64_t from = std::max<int64_t>(x0, 0);
    const int64_t to = std::min<int64_t>(x1, GraphicsFrame::kWidth - 1);
    for (int64_t x = from; x <= to; ++x) {
      const int64_t y = y0 + RoundedQuotient((x - x0) * (y1 - y0), x1 - x0);
      if (y >= 0 && y < GraphicsFrame::kHeight)
        frame_.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
  } else {
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    const int64_t from = std::max<int64_t>(y0, 0);
    const int64_t to = std::min<int64_t>(y1, GraphicsFrame::kHeight - 1);
    for (int64_t y = from; y <= to; ++y) {
      const int64_t x = x0 + RoundedQuotient((y - y0) * (x1 - x0), y1 - y0);
      if (x >= 0 && x < GraphicsFrame::kWidth)
        frame_.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
}

void GraphicsCanvas::Line(double x1, double y1, double x2, double y2, int colour) {
  PixelLine(ToPixel(x1 * ScaleX()), ToPixel(y1 * ScaleY()), ToPixel(x2 * ScaleX()), ToPixel(y2 * ScaleY()),
            static_cast<uint8_t>(colour & 15));
}

void GraphicsCanvas::Rectangle(double x1, double y1, double x2, double y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

void GraphicsCanvas::FilledRectangle(double x1, double y1, double x2, double y2, int colour) {
  int64_t left = ToPixel(x1 * ScaleX()), right = ToPixel(x2 * ScaleX());
  int64_t top = ToPixel(y1 * ScaleY()), bottom = ToPixel(y2 * ScaleY());
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, GraphicsFrame::kWidth - 1);
  bottom = std::min<int64_t>(bottom, GraphicsFrame::kHeight - 1);
  for (int64_t y = top; y <= bottom; ++y) {
    for (int64_t x = left; x <= right; ++x) {
      frame_.SetPixel(static_cast<int>(x), static_cast<int>(y), static_cast<uint8_t>(colour & 15));
    }
  }
}

// The arc is a chain of short chords whose end points are shared with the radius lines, so the
// outline is closed and a fill inside it cannot escape.
void GraphicsCanvas::Arc(double cx, double cy, double r, double start_rad, double end_rad, int colour,
                         bool radius_lines) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  if (!std::isfinite(start_rad) || !std::isfinite(end_rad) || !std::isfinite(r)) return;
  start_rad = std::fmod(start_rad, kTwoPi);
  if (start_rad < 0) start_rad += kTwoPi;
  end_rad = std::fmod(end_rad, kTwoPi);
  if (end_rad < 0) end_rad += kTwoPi;
  if (end_rad <= start_rad) end_rad += kTwoPi;
  const int64_t centre_x = ToPixel(cx * ScaleX());
  const int64_t centre_y = ToPixel(cy * ScaleY());
  const double radius = std::min(std::fabs(r * ScaleX()), kCoordinateLimit / 4);
  const auto point = [&](double angle) {
    return std::pair<int64_t, int64_t>{centre_x + ToPixel(radius * std::cos(angle)),
                                       centre_y - ToPixel(radius * std::sin(angle))};
  };
  // About two pixels per chord, however large the circle; capped, since a huge circle is off screen.
  const double span = end_rad - start_rad;
  const int steps = static_cast<int>(std::clamp(std::ceil(radius * span / 2), 4.0, 20000.0));
  auto [px, py] = point(start_rad);
  const auto first = std::pair{px, py};
  for (int i = 1; i <= steps; ++i) {
    auto [nx, ny] = point(i == steps ? end_rad : start_rad + span * i / steps);
    PixelLine(px, py, nx, ny, static_cast<uint8_t>(colour & 15));
    px = nx;
    py = ny;
  }
  if (radius_lines) {
    PixelLine(centre_x, centre_y, first.first, first.second, static_cast<uint8_t>(colour & 15));
    PixelLine(centre_x, centre_y, px, py, static_cast<uint8_t>(colour & 15));
  }
}

void GraphicsCanvas::Circle(double cx, double cy, double r, int colour) {
  Arc(cx, cy, r, 0, 2 * std::numbers::pi, colour, false);
}

// Scan-line fill with an explicit stack. The area is found on the picture as it was before the
// fill, and only then painted, so a tile containing the border colour cannot cut the area short.
void GraphicsCanvas::Fill(double x, double y, const PlanarTile& tile, int plain_colour, int border_colour) {
  constexpr int kW = GraphicsFrame::kWidth;
  constexpr int kH = GraphicsFrame::kHeight;
  const int64_t sx = ToPixel(x * ScaleX());
  const int64_t sy = ToPixel(y * ScaleY());
  if (!GraphicsFrame::InFrame(static_cast<int>(std::clamp<int64_t>(sx, -1, kW)),
                              static_cast<int>(std::clamp<int64_t>(sy, -1, kH)))) {
    return;
  }
  const uint8_t border = static_cast<uint8_t>(border_colour & 15);
  const std::vector<uint8_t>& pixels = frame_.Pixels();
  std::vector<uint8_t> inside(static_cast<size_t>(kW) * kH, 0);
  const auto open = [&](int px, int py) {
    const size_t at = static_cast<size_t>(py) * kW + px;
    return inside[at] == 0 && pixels[at] != border;
  };
  std::vector<std::pair<int, int>> seeds;
  seeds.emplace_back(static_cast<int>(sx), static_cast<int>(sy));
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
      frame_.SetPixel(px, py, plain ? static_cast<uint8_t>(plain_colour & 15) : tile.ColourAt(px, py));
    }
  }
}

}  // namespace kelvorati
