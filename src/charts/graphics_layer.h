#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/colour.h"
#include "display/graphics_canvas.h"

namespace kelvorati {

class Platform;

// The drawing layer of the charts: video mode and adapter class, screen size and the logical
// 640 × 480 space, outline colour, fill patterns and the tiles made from them, three-dimensional
// bars, pie slices and whole pie charts. Text is drawn by the stroked font on top of it.
class GraphicsLayer {
 public:
  static constexpr int kPatternCount = 18;  // 0–16 built in, 17 the user pattern
  static constexpr int kSetColourCommand = -14;
  static constexpr int kSetPatternCommand = -15;
  static constexpr int kGetPatternCommand = -16;

  explicit GraphicsLayer(Platform& platform);

  // π, the degree factor and the fill-pattern table, as at program start.
  void SetStartValues();

  int VideoMode() const;
  int AdapterClass() const;
  static int AdapterClassFor(int video_mode);
  int ScreenWidth() const;
  int ScreenHeight() const;
  int CentreX() const;
  int CentreY() const;
  double AspectRatio() const;
  void InitGraphics(int on);
  bool LogicalSpace() const { return canvas_.LogicalSpace(); }

  int GetDrawColour() const { return outline_colour_; }
  // Selects pattern p and fill colour c and builds their tile. A pattern number above 17 is set
  // back to 0 in the caller's variable, which is how the bar chart's pattern counter wraps round.
  void SetFillPattern(int16_t& p, int c);
  int FillPatternNumber() const { return fill_pattern_; }
  int FillColour() const { return fill_colour_; }
  const std::string& FillTile() const { return tile_; }
  const std::string& FillPatternRows(int p) const { return patterns_.at(static_cast<size_t>(p)); }
  void SetUserPattern(std::string rows) { patterns_[17] = std::move(rows); }

  // The tile for a pattern's rows in colour c, for the current video mode.
  std::string PatternTile(std::string_view rows, int c) const;
  static std::string PatternTileFor(int video_mode, std::string_view rows, int c);

  // A bar standing on y with its front face w wide and h high and a side and top face of depth d.
  // faceFill 0 fills the faces with the current tile, 1 leaves them empty, 2 fills them in the
  // plain fill colour; noTop ≠ 0 leaves out the top face. The depths −14, −15 and −16 are commands
  // (set outline colour from faceFill; select pattern x and colour y; return them in x and y).
  void DrawBar(int& x, int& y, int w, int h, int d, int faceFill, int noTop);
  void DrawFlatBar(int x, int y, int w, int h);

  // Chart angles: degrees, 0 at twelve o'clock, growing counter-clockwise.
  void DrawPieSlice(double x, double y, int start_deg, int end_deg, double r);
  // values[1..n]; slice i gets pattern i + 1 in colour i (15 on two-colour displays).
  void DrawPieChart(double x, double y, double r, int n, const float* values);
  // The start and end angle of each slice: whole degrees, rounded on the running end so that the
  // last slice ends at 360. Values summing to 0 raise the division error.
  static std::vector<std::pair<int, int>> PieAngles(int n, const float* values);

  // 0 when a file of that name exists, otherwise the DOS error code of the search.
  int FileExists(const std::string& name) const;

  GraphicsCanvas& Canvas() { return canvas_; }
  Platform& platform() { return platform_; }

 private:
  void BuildTile();

  Platform& platform_;
  GraphicsCanvas canvas_;
  std::array<std::string, kPatternCount> patterns_{};
  double pi_ = 0;
  double degree_factor_ = 0;
  int outline_colour_ = ColourNumber(Colour::White);
  int fill_pattern_ = 0;
  int fill_colour_ = ColourNumber(Colour::White);
  std::string tile_;
};

}  // namespace kelvorati
