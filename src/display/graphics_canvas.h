#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/graphics_frame.h"

namespace kelvorati {

// A fill tile in the planar layout of the sixteen-colour modes: for each tile row one byte per
// colour plane (plane 0 first), 8 pixels per byte with the leftmost pixel in bit 7. The tile is
// anchored at the frame's origin, so neighbouring fills with the same tile line up.
struct PlanarTile {
  std::string_view bytes;
  int planes = 4;
  // A two-colour mode has one plane, whose set bits are the foreground.
  uint8_t one_plane_colour = 15;

  bool Empty() const { return planes <= 0 || bytes.size() < static_cast<size_t>(planes); }
  int Rows() const { return Empty() ? 0 : static_cast<int>(bytes.size()) / planes; }
  uint8_t ColourAt(int x, int y) const;
  // The colours of the eight pixels of frame row y that one tile row covers, x = 0 to 7.
  std::array<uint8_t, 8> RowColours(int y) const;
};

// Drawing on the graphics frame. Coordinates are pixels, or, with the logical space switched on,
// units of a 640 × 480 space whose corner (640, 480) is the bottom right of the screen whatever the
// frame's size. Everything is clipped to the frame; coordinates far outside it are harmless.
class GraphicsCanvas {
 public:
  static constexpr int kLogicalWidth = 640;
  static constexpr int kLogicalHeight = 480;

  explicit GraphicsCanvas(GraphicsFrame& frame) : frame_(frame) {}

  void SetLogicalSpace(bool on) { logical_ = on; }
  bool LogicalSpace() const { return logical_; }
  int PixelX(double x) const;
  int PixelY(double y) const;

  void Line(double x1, double y1, double x2, double y2, int colour);
  void Rectangle(double x1, double y1, double x2, double y2, int colour);
  void FilledRectangle(double x1, double y1, double x2, double y2, int colour);
  // An arc of radius r counter-clockwise from angle start to angle end (radians, 0 at three
  // o'clock, growing towards twelve), optionally with the radius lines to both ends.
  void Arc(double cx, double cy, double r, double start_rad, double end_rad, int colour, bool radius_lines);
  void Circle(double cx, double cy, double r, int colour);
  // Fills the area around (x, y) that is bounded by border_colour: 4-connected, so an 8-connected
  // outline holds it. Each pixel gets the tile's colour, or plain_colour when the tile is empty.
  // A start point on the border or off the frame fills nothing.
  void Fill(double x, double y, const PlanarTile& tile, int plain_colour, int border_colour);

  // Keeps a text beside the pixels: its strokes run from x_left to x_right on the base line y,
  // height units tall; justify and anchor_x say how it was placed. Canvas coordinates.
  void RecordText(std::string text, double x_left, double x_right, double y, double height, int colour, int justify,
                  double anchor_x);

  GraphicsFrame& Frame() { return frame_; }

 private:
  double ScaleX() const;
  double ScaleY() const;
  void PixelLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t colour);
  void FindFillArea(int x, int y, uint8_t border);
  void PaintFillArea(const PlanarTile& tile, uint8_t plain_colour);

  // Work lists of the fill, kept from fill to fill so that filling allocates nothing once they
  // have grown: the row pieces still to look at, and the runs of pixels found inside the area.
  struct FillSegment {
    int y, left, right, dy;
  };
  struct FillRun {
    int y, left, right;
  };
  std::vector<FillSegment> fill_segments_;
  std::vector<FillRun> fill_runs_;
  std::vector<std::array<uint8_t, 8>> fill_tile_rows_;

  GraphicsFrame& frame_;
  bool logical_ = false;
};

}  // namespace kelvorati
