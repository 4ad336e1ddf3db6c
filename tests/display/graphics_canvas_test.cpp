#include "display/graphics_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "charts/frame_probe.h"

namespace kelvorati {
namespace {

using test_support::CountColour;

constexpr int kW = GraphicsFrame::kWidth;
constexpr int kH = GraphicsFrame::kHeight;

TEST(GraphicsCanvasTest, LinesFarOutsideTheFrameAreClippedToIt) {
  struct Case {
    double x1, y1, x2, y2;
    int x0, y0, x1_, y1_, pixels;  // region that must hold all the pixels, and their number
  } cases[] = {
      {-1e7, 100, 1e7, 100, 0, 100, kW - 1, 100, kW},   // a row across the whole frame
      {200, -400000, 200, 330, 200, 0, 200, 330, 331},  // a bar edge far above the top
      {-50, -50, 50, 50, 0, 0, 50, 50, 51},             // a diagonal entering at the corner
      {700, 10, 900, 400, 0, 0, kW - 1, kH - 1, 0},     // wholly outside
  };
  for (const auto& c : cases) {
    GraphicsFrame frame;
    GraphicsCanvas canvas(frame);
    canvas.Line(c.x1, c.y1, c.x2, c.y2, 14);
    EXPECT_EQ(CountColour(frame, 14, 0, 0, kW - 1, kH - 1), c.pixels) << c.x1 << "," << c.y1;
    EXPECT_EQ(CountColour(frame, 14, c.x0, c.y0, c.x1_, c.y1_), c.pixels);
  }
}

TEST(GraphicsCanvasTest, FillStaysInsideAnEightConnectedOutline) {
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  // A diamond of diagonal lines: its outline touches only at corners, which a 4-connected fill
  // must not slip through.
  canvas.Line(320, 140, 420, 240, 15);
  canvas.Line(420, 240, 320, 340, 15);
  canvas.Line(320, 340, 220, 240, 15);
  canvas.Line(220, 240, 320, 140, 15);
  canvas.Fill(320, 240, PlanarTile{}, 4, 15);
  EXPECT_EQ(frame.Pixel(320, 240), 4);
  EXPECT_EQ(frame.Pixel(320, 141 + 1), 4);
  EXPECT_EQ(CountColour(frame, 4, 0, 0, kW - 1, 139), 0);
  EXPECT_EQ(CountColour(frame, 4, 0, 0, 219, kH - 1), 0);
  EXPECT_EQ(frame.Pixel(100, 100), 0);
}

TEST(GraphicsCanvasTest, FillOfTheWholeFrameNeedsNoRecursion) {
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  // A comb of walls makes the area one long snake through every row.
  for (int x = 4; x < kW; x += 4) canvas.Line(x, (x / 4) % 2 ? 0 : 1, x, (x / 4) % 2 ? kH - 2 : kH - 1, 15);
  canvas.Fill(0, 0, PlanarTile{}, 2, 15);
  EXPECT_EQ(CountColour(frame, 15, 0, 0, kW - 1, kH - 1) + CountColour(frame, 2, 0, 0, kW - 1, kH - 1),
            kW * kH);
}

TEST(GraphicsCanvasTest, FillFromTheBorderOrOffTheFrameDoesNothing) {
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  canvas.Rectangle(10, 10, 50, 50, 15);
  canvas.Fill(10, 30, PlanarTile{}, 4, 15);
  canvas.Fill(-5, 30, PlanarTile{}, 4, 15);
  canvas.Fill(30, 1e9, PlanarTile{}, 4, 15);
  EXPECT_EQ(CountColour(frame, 4, 0, 0, kW - 1, kH - 1), 0);
}

TEST(GraphicsCanvasTest, PlanarTileGivesEachPixelTheColourOfItsPlanes) {
  // Colour 5 is planes 0 and 2; rows AA and 55 alternate the pixels.
  const std::string bytes = {'\xAA', 0, '\xAA', 0, 0x55, 0, 0x55, 0};
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  canvas.Rectangle(0, 0, 20, 20, 15);
  canvas.Fill(5, 5, PlanarTile{bytes, 4}, 9, 15);
  // Anchored at the frame's origin: even rows start with a set pixel, odd rows with a clear one.
  EXPECT_EQ(frame.Pixel(8, 2), 5);
  EXPECT_EQ(frame.Pixel(9, 2), 0);
  EXPECT_EQ(frame.Pixel(8, 3), 0);
  EXPECT_EQ(frame.Pixel(9, 3), 5);
  // A tile that contains the border colour cannot cut the area short: it is found first.
  const std::string white(4, '\xFF');
  GraphicsFrame second;
  GraphicsCanvas other(second);
  other.Rectangle(0, 0, 20, 20, 15);
  other.Fill(5, 5, PlanarTile{white, 4}, 0, 15);
  EXPECT_EQ(CountColour(second, 15, 0, 0, 20, 20), 21 * 21);
}

TEST(GraphicsCanvasTest, ArcWithRadiusLinesIsClosed) {
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  // The quarter from twelve to nine o'clock.
  canvas.Arc(320, 240, 170, 3.14159265 / 2, 3.14159265, 15, true);
  EXPECT_EQ(frame.Pixel(320, 70), 15);
  EXPECT_EQ(frame.Pixel(150, 240), 15);
  EXPECT_EQ(frame.Pixel(320, 150), 15);  // the radius line to twelve o'clock
  canvas.Fill(260, 180, PlanarTile{}, 3, 15);
  EXPECT_GT(CountColour(frame, 3, 150, 70, 320, 240), 15000);
  EXPECT_EQ(CountColour(frame, 3, 321, 0, kW - 1, kH - 1), 0);
  EXPECT_EQ(CountColour(frame, 3, 0, 241, kW - 1, kH - 1), 0);
}

}  // namespace
}  // namespace kelvorati
