#include "display/graphics_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "base/rounding.h"

namespace kelvorati {
namespace {

// Coordinates in 64 bits: a rounded point is held within ±kRoundingLimit, so the line arithmetic
// on two of them cannot overflow.
int64_t ToPixel(double value) { return RoundToInt(value); }

// a / b rounded to the nearest integer, halves upwards; b > 0.
int64_t RoundedQuotient(int64_t a, int64_t b) {
  int64_t n = 2 * a + b;
  int64_t d = 2 * b;
  int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}

}  // namespace

std::array<uint8_t, 8> PlanarTile::RowColours(int y) const {
  std::array<uint8_t, 8> colours{};
  for (int x = 0; x < 8; ++x) colours[static_cast<size_t>(x)] = ColourAt(x, y);
  return colours;
}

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

void GraphicsCanvas::RecordText(std::string text, double x_left, double x_right, double y, double height,
                                int colour, int justify, double anchor_x) {
  const auto clamped = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -100000, 100000)); };
  FrameText record;
  record.text = std::move(text);
  record.left = clamped(ToPixel(x_left * ScaleX()));
  record.right = clamped(ToPixel(x_right * ScaleX()));
  record.base_line = clamped(ToPixel(y * ScaleY()));
  record.height = clamped(ToPixel(height * ScaleY()));
  record.colour = static_cast<uint8_t>(colour & 15);
  record.justify = justify;
  record.anchor_x = clamped(ToPixel(anchor_x * ScaleX()));
  frame_.AddText(std::move(record));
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
  if (left > right) return;
  for (int64_t y = top; y <= bottom; ++y) {
    std::memset(frame_.MutableRow(static_cast<int>(y)) + left, colour & 15, static_cast<size_t>(right - left + 1));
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
  const double radius = std::min(std::fabs(r * ScaleX()), kRoundingLimit / 4);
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

// The area is found on the picture as it was before the fill, and only then painted, so a tile
// containing the border colour cannot cut the area short. While it is searched, the pixels found
// carry a mark in the bit above the colour, which no border colour has.
void GraphicsCanvas::Fill(double x, double y, const PlanarTile& tile, int plain_colour, int border_colour) {
  const int64_t sx = ToPixel(x * ScaleX());
  const int64_t sy = ToPixel(y * ScaleY());
  if (sx < 0 || sx >= GraphicsFrame::kWidth || sy < 0 || sy >= GraphicsFrame::kHeight) return;
  const uint8_t border = static_cast<uint8_t>(border_colour & 15);
  if (frame_.Pixel(static_cast<int>(sx), static_cast<int>(sy)) == border) return;
  FindFillArea(static_cast<int>(sx), static_cast<int>(sy), border);
  PaintFillArea(tile, static_cast<uint8_t>(plain_colour & 15));
}

namespace {
constexpr uint8_t kFoundMark = 0x80;
}  // namespace

// Span filling with a stack of row pieces (Heckbert's seed fill): a piece is a run of columns in
// row y whose neighbours in row y − dy are inside the area. Each run found is searched onwards in
// the direction dy, and backwards only where it reaches past the piece it came from, so every
// pixel of the area is looked at about twice, and nothing outside the area and its rim is.
void GraphicsCanvas::FindFillArea(int x, int y, uint8_t border) {
  constexpr int kW = GraphicsFrame::kWidth;
  constexpr int kH = GraphicsFrame::kHeight;
  fill_segments_.clear();
  fill_runs_.clear();
  const auto push = [&](int row, int left, int right, int dy) {
    if (row + dy >= 0 && row + dy < kH) fill_segments_.push_back({row + dy, left, right, dy});
  };
  push(y, x, x, 1);
  push(y + 1, x, x, -1);  // taken first: the start row itself
  while (!fill_segments_.empty()) {
    const FillSegment segment = fill_segments_.back();
    fill_segments_.pop_back();
    const int row = segment.y, x1 = segment.left, x2 = segment.right, dy = segment.dy;
    uint8_t* pixels = frame_.MutableRow(row);
    const auto open = [&](int px) { return pixels[px] != border && pixels[px] < kFoundMark; };
    // Runs that start in x1..x2; the first may begin left of x1 and each may end right of x2.
    int px = x1;
    int left = x1;
    bool in_run = open(px);
    if (in_run) {
      for (; px >= 0 && open(px); --px) pixels[px] |= kFoundMark;
      left = px + 1;
      if (left < x1) push(row, left, x1 - 1, -dy);  // the run reaches past the piece on the left
      px = x1 + 1;
    } else {
      for (++px; px <= x2 && !open(px); ++px) {
      }
      left = px;
      in_run = px <= x2;
    }
    while (in_run) {
      for (; px < kW && open(px); ++px) pixels[px] |= kFoundMark;
      fill_runs_.push_back({row, left, px - 1});
      push(row, left, px - 1, dy);
      if (px > x2 + 1) push(row, x2 + 1, px - 1, -dy);  // and on the right
      for (++px; px <= x2 && !open(px); ++px) {
      }
      left = px;
      in_run = px <= x2;
    }
  }
}

// A tile row repeats every eight pixels and the frame's rows start at multiples of eight, so the
// inner part of a run is written eight pixels at a time.
void GraphicsCanvas::PaintFillArea(const PlanarTile& tile, uint8_t plain_colour) {
  const bool plain = tile.Empty();
  if (!plain) {
    fill_tile_rows_.resize(static_cast<size_t>(tile.Rows()));
    for (int r = 0; r < tile.Rows(); ++r) fill_tile_rows_[static_cast<size_t>(r)] = tile.RowColours(r);
  }
  FrameFill record;
  if (plain) {
    record.tile.push_back({});
    record.tile[0].fill(plain_colour);
  } else {
    record.tile = fill_tile_rows_;
  }
  record.runs.reserve(fill_runs_.size());
  for (const FillRun& run : fill_runs_) {
    record.runs.push_back({run.y, run.left, run.right});
    uint8_t* pixels = frame_.MutableRow(run.y);
    if (plain) {
      std::memset(pixels + run.left, plain_colour, static_cast<size_t>(run.right - run.left + 1));
      continue;
    }
    const std::array<uint8_t, 8>& colours = fill_tile_rows_[static_cast<size_t>(run.y % tile.Rows())];
    int px = run.left;
    for (; px <= run.right && (px & 7) != 0; ++px) pixels[px] = colours[static_cast<size_t>(px & 7)];
    for (; px + 7 <= run.right; px += 8) std::memcpy(pixels + px, colours.data(), 8);
    for (; px <= run.right; ++px) pixels[px] = colours[static_cast<size_t>(px & 7)];
  }
  if (!record.runs.empty()) frame_.AddFill(std::move(record));
}

}  // namespace kelvorati
