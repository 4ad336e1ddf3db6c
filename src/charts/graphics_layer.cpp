#include "charts/graphics_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/rounding.h"
#include "base/dos_error.h"
#include "machine/platform.h"

namespace kelvorati {
namespace {

std::string Bytes(std::initializer_list<uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

struct ModeSize {
  int width, height;
};

ModeSize SizeForMode(int mode) {
  switch (mode) {
    case 4:
    case 5:
    case 13:
      return {320, 200};
    case 6:
    case 14:
      return {640, 200};
    case 16:
      return {640, 350};
    case 17:
    case 18:
      return {640, 480};
    case 7:
      return {720, 348};
    default:
      return {0, 0};
  }
}

// The value held inside lo..hi where that range is not empty.
double KeepWithin(double value, double lo, double hi) {
  return lo <= hi ? std::clamp(value, lo, hi) : value;
}

// The area the arc and radius lines of a slice enclose: counter-clockwise from start_deg (degrees
// from three o'clock, y upward on the screen) over sweep_deg, as the arc is drawn.
struct PieWedge {
  PieWedge(double cx, double cy, double radius, double from_deg, double to_deg)
      : x(cx), y(cy), r(radius) {
    start_deg = std::fmod(from_deg, 360.0);
    if (start_deg < 0) start_deg += 360;
    sweep_deg = std::fmod(to_deg, 360.0);
    if (sweep_deg < 0) sweep_deg += 360;
    sweep_deg -= start_deg;
    if (sweep_deg <= 0) sweep_deg += 360;
  }
  // Whether a point lies inside, at least one and a half pixels from the outline.
  bool SafelyInside(double px, double py) const {
    constexpr double kMargin = 1.5;
    const double dx = px - x, dy = py - y;
    if (std::hypot(dx, dy) > r - kMargin) return false;
    double phi = std::atan2(-dy, dx) * 180 / std::numbers::pi - start_deg;
    phi = std::fmod(phi, 360.0);
    if (phi < 0) phi += 360;
    if (phi <= 0 || phi >= sweep_deg) return false;
    return RadiusDistance(px, py, start_deg) >= kMargin && RadiusDistance(px, py, start_deg + sweep_deg) >= kMargin;
  }
  double RadiusDistance(double px, double py, double deg) const {
    const double ux = std::cos(deg * std::numbers::pi / 180), uy = -std::sin(deg * std::numbers::pi / 180);
    const double along = std::clamp((px - x) * ux + (py - y) * uy, 0.0, r);
    return std::hypot(px - (x + along * ux), py - (y + along * uy));
  }
  double x, y, r;
  double start_deg = 0, sweep_deg = 0;
};

}  // namespace

GraphicsLayer::GraphicsLayer(Platform& platform) : platform_(platform), canvas_(platform.Graphics()) {
  SetStartValues();
}

void GraphicsLayer::SetStartValues() {
  pi_ = 4 * std::atan(1.0);
  degree_factor_ = pi_ / 180;
  patterns_[0] = Bytes({0xFF});
  patterns_[1] = Bytes({0xAA, 0x55});
  patterns_[2] = Bytes({0x88, 0x22});
  patterns_[3] = Bytes({0x81, 0x00, 0x00, 0x10, 0x00, 0x00});
  patterns_[4] = Bytes({0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00});
  patterns_[5] = Bytes({0x81});
  patterns_[6] = Bytes({0xFF, 0x00, 0x00, 0x00, 0x00, 0x00});
  patterns_[7] = Bytes({0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01});
  patterns_[8] = Bytes({0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80});
  patterns_[9] = Bytes({0x40, 0x10, 0x04, 0x01});
  patterns_[10] = Bytes({0x01, 0x04, 0x10, 0x40});
  patterns_[11] = patterns_[8] + patterns_[9];
  patterns_[12] = Bytes({0xFF, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x00, 0x00});
  patterns_[13] = Bytes({0x0C, 0x06, 0x03, 0x01});
  patterns_[14] = Bytes({0x01, 0xAA, 0x01, 0x55});
  patterns_[15] = Bytes({0xFF, 0x01, 0x01, 0x01, 0x01});
  patterns_[16] = Bytes({0xC0, 0x60, 0x2F, 0x18});
  patterns_[17].clear();
}

int GraphicsLayer::VideoMode() const {
  return platform_.VideoMode();
}

int GraphicsLayer::AdapterClassFor(int mode) {
  switch (mode) {
    case 6:
    case 7:
    case 17:
      return 1;
    case 5:
    case 15:
      return 2;
    case 13:
    case 14:
    case 16:
    case 18:
      return 4;
    default:
      return 0;
  }
}

int GraphicsLayer::AdapterClass() const {
  return AdapterClassFor(VideoMode());
}

int GraphicsLayer::ScreenWidth() const {
  return LogicalSpace() ? 640 : SizeForMode(VideoMode()).width;
}
int GraphicsLayer::ScreenHeight() const {
  return LogicalSpace() ? 480 : SizeForMode(VideoMode()).height;
}
int GraphicsLayer::CentreX() const {
  return RoundToInt(ScreenWidth() / 2.0);
}
int GraphicsLayer::CentreY() const {
  return RoundToInt(ScreenHeight() / 2.0);
}

double GraphicsLayer::AspectRatio() const {
  if (ScreenHeight() == 0) return 0;
  return std::floor(10.0 * ScreenWidth() / ScreenHeight()) / 10;
}

void GraphicsLayer::InitGraphics(int on) {
  canvas_.SetLogicalSpace(on != 0);
}

std::string GraphicsLayer::PatternTileFor(int mode, std::string_view rows, int c) {
  std::string tile;
  if (mode == 5) {
    // Four pixels of two bits each per byte: the low nibble of the row, leftmost pixel highest.
    const int pair = std::abs(c % 4);
    for (unsigned char row : rows) {
      uint8_t byte = 0;
      for (int bit = 3; bit >= 0; --bit) {
        byte = static_cast<uint8_t>(byte << 2);
        if ((row >> bit) & 1) byte = static_cast<uint8_t>(byte | pair);
      }
      tile += static_cast<char>(byte);
    }
    return tile;
  }
  const int planes = AdapterClassFor(mode);
  for (unsigned char row : rows) {
    for (int plane = 0; plane < planes; ++plane) tile += static_cast<char>(((c >> plane) & 1) ? row : 0);
  }
  return tile;
}

std::string GraphicsLayer::PatternTile(std::string_view rows, int c) const {
  return PatternTileFor(VideoMode(), rows, c);
}

void GraphicsLayer::BuildTile() {
  tile_ = PatternTile(patterns_[static_cast<size_t>(fill_pattern_)], fill_colour_);
}

void GraphicsLayer::SetFillPattern(int16_t& p, int c) {
  int x = p;
  int y = c;
  DrawBar(x, y, 0, 0, kSetPatternCommand, 0, 0);
  p = static_cast<int16_t>(x);
}

void GraphicsLayer::DrawFlatBar(int x, int y, int w, int h) {
  DrawBar(x, y, w, h, 0, 0, 0);
}

void GraphicsLayer::DrawBar(int& x, int& y, int w, int h, int d, int faceFill, int noTop) {
  switch (d) {
    case kSetColourCommand:
      outline_colour_ = faceFill;
      return;
    case kSetPatternCommand:
      if (x > kPatternCount - 1 || x < 0) x = 0;
      fill_pattern_ = x;
      fill_colour_ = y;
      BuildTile();
      return;
    case kGetPatternCommand:
      x = fill_pattern_;
      y = fill_colour_;
      return;
    default:
      break;
  }
  const double x1 = x, y1 = static_cast<double>(y) - h, x2 = static_cast<double>(x) + w, y2 = y;
  const int outline = outline_colour_;
  canvas_.Rectangle(x1, y1, x2, y2, outline);
  const bool top_drawn = d > 0 && noTop == 0;
  if (top_drawn) {
    canvas_.Line(x1, y1, x1 + d, y1 - d, outline);
    canvas_.Line(x1 + d, y1 - d, x2 + d, y1 - d, outline);
    canvas_.Line(x2 + d, y1 - d, x2, y1, outline);
    canvas_.Line(x2 + d, y1 - d, x2 + d, y2 - d, outline);
    canvas_.Line(x2 + d, y2 - d, x2, y2, outline);
  } else if (d > 0) {
    canvas_.Line(x2, y2, x2 + d, y2 - d, outline);
    canvas_.Line(x2 + d, y2 - d, x2 + d, y1 - d, outline);
    canvas_.Line(x2 + d, y1 - d, x2, y1, outline);
  }
  if (w <= 1 || h <= 1) return;
  const int planes = AdapterClass();
  const PlanarTile tile{tile_, planes};
  // A bar cut off at the top edge would have its fill point above the screen and stay empty; the
  // point is kept inside the part of the face that is seen.
  const double top_seen = std::max(y1 + 1, 0.0);
  canvas_.Fill(x1 + w / 2.0, KeepWithin(y1 + h / 2.0, top_seen, y2 - 1), tile, fill_colour_, outline);
  if (d > 0 && faceFill != 1) {
    const PlanarTile face_tile = faceFill == 2 ? PlanarTile{{}, planes} : tile;
    // A bar reaching just under the top edge shows part of its top face; the fill starts there.
    if (top_drawn)
      canvas_.Fill(x1 + w / 2.0 + d / 2.0, KeepWithin(y1 - d / 2.0, std::max(y1 - d + 1, 0.0), y1 - 1), face_tile,
                   fill_colour_, outline);
    // Two pixels right of the front face the side face spans y1 − 1 to y2 − 3; a bar only two
    // high would otherwise start its fill below the face and flood the whole picture.
    canvas_.Fill(x2 + 2, KeepWithin(std::floor(y1 + h / 2.0), std::max(y1 - 1, 0.0), y2 - 3), face_tile,
                 fill_colour_, outline);
  }
}

void GraphicsLayer::DrawPieSlice(double x, double y, int start_deg, int end_deg, double r) {
  if (start_deg == end_deg) return;
  const int outline = outline_colour_;
  const PlanarTile tile{tile_, AdapterClass()};
  if ((start_deg == 0 && end_deg == 360) || (start_deg == 360 && end_deg == 0)) {
    canvas_.Circle(x, y, r, outline);
    // A full disc has no bisector to fill from; its centre is inside.
    canvas_.Fill(x, y, tile, fill_colour_, outline);
    return;
  }
  double a1 = std::abs(90.0 + start_deg);
  double a2 = std::abs(90.0 + end_deg);
  if (a1 == 0) a1 = 0.0000001;
  if (a2 == 0) a2 = 0.0000001;
  canvas_.Arc(x, y, r, a1 * degree_factor_, a2 * degree_factor_, outline, true);
  const int m = RoundToInt(start_deg + 180.0 + std::abs(static_cast<double>(start_deg) - end_deg) / 2);
  double fx = RoundToInt(x + r * std::sin(m * degree_factor_) / 2);
  double fy = RoundToInt(y + r * std::cos(m * degree_factor_) / 2);
  // In a slice of a degree or two the point half way out lies on a radius line or just beside the
  // slice, and the fill would run into the neighbouring slice or, through the part of the disc not
  // drawn yet, over the whole picture. Then the fill starts further out on the bisector, where the
  // slice is wider, or not at all when it is too thin anywhere.
  const PieWedge wedge(x, y, r, a1, a2);
  if (!wedge.SafelyInside(fx, fy)) {
    const double mid = (wedge.start_deg + wedge.sweep_deg / 2) * degree_factor_;
    const double step = std::max(1.0, r / 512);
    bool found = false;
    for (double rho = r / 2; rho <= r - 2 && !found; rho += step) {
      const double px = RoundToInt(x + rho * std::cos(mid)), py = RoundToInt(y - rho * std::sin(mid));
      if (wedge.SafelyInside(px, py)) fx = px, fy = py, found = true;
    }
    if (!found) return;
  }
  canvas_.Fill(fx, fy, tile, fill_colour_, outline);
}

std::vector<std::pair<int, int>> GraphicsLayer::PieAngles(int n, const float* values) {
  double sum = 0;
  for (int i = 1; i <= n; ++i) sum += values[i];
  // A chart whose values cancel out has no whole to divide by: that is a division error.
  if (sum == 0) throw DosError(dos_codes::kDivisionByZero, "pie chart of values summing to zero");
  // Each end is the rounded running total, not the previous rounded end plus the next angle: the
  // latter lets the rounding errors add up and leaves a gap before twelve o'clock.
  std::vector<std::pair<int, int>> angles;
  double running = 0;
  int end = 0;
  for (int i = 1; i <= n; ++i) {
    const float angle = static_cast<float>(values[i] * 360.0 / sum);
    const int start = end;
    running += angle;
    end = RoundToInt(running);
    angles.emplace_back(start, end);
  }
  return angles;
}

void GraphicsLayer::DrawPieChart(double x, double y, double r, int n, const float* values) {
  const std::vector<std::pair<int, int>> angles = PieAngles(n, values);
  for (int i = 1; i <= n; ++i) {
    int16_t pattern = static_cast<int16_t>(i + 1);
    SetFillPattern(pattern, AdapterClass() == 1 ? ColourNumber(Colour::White) : i);
    DrawPieSlice(x, y, angles[static_cast<size_t>(i - 1)].first, angles[static_cast<size_t>(i - 1)].second,
                 r);
  }
}

int GraphicsLayer::FileExists(const std::string& name) const {
  return platform_.FindFirst(name);
}

}  // namespace kelvorati
