/*
 * Checks the drawing layer by rendering into a headless frame and counting or probing pixels, and
 * its pure helpers by comparing their return values. A typical test sets the video mode if it
 * needs another one, builds the layer on that platform, calls InitGraphics for the 640 × 480
 * logical space, chooses pattern and colour, and then draws. Outlines and fills use different
 * colours in most bar and pie tests, so a count of one colour tells whether a fill leaked or an
 * edge is missing.
 */
#include "charts/graphics_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/frame_probe.h"
#include "base/dos_error.h"

namespace kelvorati {
namespace {

using test_support::CountColour;
using test_support::GraphicsBench;

// The loop variable is unsigned so that a byte such as AA prints as two digits and is not
// sign-extended. The four-byte buffer holds two digits, a blank and the terminator. An empty tile
// gives an empty string, hence the check before the last blank is removed.
std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

TEST(GraphicsLayerTest, ModesGiveClassAndSize) {
  struct Case {
    int mode, adapter_class, width, height;
    double aspect;
  } cases[] = {
      {18, 4, 640, 480, 1.3}, {17, 1, 640, 480, 1.3}, {16, 4, 640, 350, 1.8}, {7, 1, 720, 348, 2.0},
      {5, 2, 320, 200, 1.6},  {4, 0, 320, 200, 1.6},  {3, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    GraphicsBench bench;
    bench.platform.SetVideoMode(c.mode);
    // The layer is built after the mode is set, and its class, size and aspect are read before
    // InitGraphics, because that call replaces them with the logical values checked below.
    GraphicsLayer layer(bench.platform);
    EXPECT_EQ(layer.AdapterClass(), c.adapter_class) << c.mode;
    EXPECT_EQ(layer.ScreenWidth(), c.width) << c.mode;
    EXPECT_EQ(layer.ScreenHeight(), c.height) << c.mode;
    EXPECT_DOUBLE_EQ(layer.AspectRatio(), c.aspect) << c.mode;
    // The logical space is 640 × 480 whatever the mode.
    layer.InitGraphics(1);
    EXPECT_EQ(layer.CentreX(), 320);
    EXPECT_EQ(layer.CentreY(), 240);
    EXPECT_DOUBLE_EQ(layer.AspectRatio(), 1.3);
  }
}

TEST(GraphicsLayerTest, FileExistsAnswersWithTheDosCode) {
  GraphicsBench bench;
  GraphicsLayer layer(bench.platform);
  // The expected answer follows the platform's own search, so the test holds whether or not the
  // font file is present. Code 2 is DOS's file not found and 3 is path not found.
  EXPECT_EQ(layer.FileExists("TRIP.CHR"), bench.platform.FindDataFile("TRIP.CHR") ? 0 : 2);
  EXPECT_EQ(layer.FileExists("NOSUCH.CHR"), 2);
  EXPECT_EQ(layer.FileExists("nosuchdir/TRIP.CHR"), 3);
}

TEST(GraphicsLayerTest, PatternTileFollowsTheModesLayout) {
  const std::string rows = {'\xAA', 0x55};
  // A 16-colour tile holds four plane bytes per pattern row, lowest plane first. Colour 5 is
  // binary 0101, so planes 0 and 2 carry the row AA and planes 1 and 3 carry 00.
  EXPECT_EQ(Hex(GraphicsLayer::PatternTileFor(18, rows, 5)), "AA 00 AA 00 55 00 55 00");
  EXPECT_EQ(Hex(GraphicsLayer::PatternTileFor(18, rows, 15)), "AA AA AA AA 55 55 55 55");
  EXPECT_EQ(Hex(GraphicsLayer::PatternTileFor(17, rows, 9)), "AA 55");  // one plane
  // Mode 5: the low four pixels of the row, two bits each: 1010 in colour 6 (|6 mod 4| = 2).
  EXPECT_EQ(Hex(GraphicsLayer::PatternTileFor(5, std::string(1, '\x0A'), 6)), "88");
  // Colour -3 is reduced to 3, and four set pixels of binary 11 make the byte FF.
  EXPECT_EQ(Hex(GraphicsLayer::PatternTileFor(5, std::string(1, '\x0F'), -3)), "FF");
  EXPECT_EQ(GraphicsLayer::PatternTileFor(4, rows, 5), "");
}

TEST(GraphicsLayerTest, FillPatternAboveSeventeenFallsBackToSolid) {
  GraphicsBench bench;
  GraphicsLayer layer(bench.platform);
  struct Case {
    int16_t asked, used;
  } cases[] = {{17, 17}, {18, 0}, {300, 0}, {11, 11}};
  for (const auto& c : cases) {
    // SetFillPattern takes the number by reference and writes back the one it really used, so a
    // copy is passed and then compared.
    int16_t p = c.asked;
    layer.SetFillPattern(p, 3);
    EXPECT_EQ(p, c.used);
    int x = 0, y = 0;
    // With this command DrawBar draws no bar: it returns the current pattern in x and the fill
    // colour in y, which is why both must be variables.
    layer.DrawBar(x, y, 0, 0, GraphicsLayer::kGetPatternCommand, 0, 0);
    EXPECT_EQ(x, c.used);
    EXPECT_EQ(y, 3);
  }
  int16_t p = 18;
  layer.SetFillPattern(p, 3);
  EXPECT_EQ(Hex(layer.FillTile()), "FF FF 00 00");
  EXPECT_EQ(layer.FillPatternRows(11), layer.FillPatternRows(8) + layer.FillPatternRows(9));
}

TEST(GraphicsLayerTest, InModeFourFillsUseThePlainColour) {
  GraphicsBench bench;
  bench.platform.SetVideoMode(4);
  GraphicsLayer layer(bench.platform);
  int16_t p = 1;
  layer.SetFillPattern(p, 6);
  EXPECT_EQ(layer.FillTile(), "");
  // The y given is the bottom edge: the bar spans x 100 to 120 and y 80 to 100, which leaves 19 ×
  // 19 pixels inside its border.
  layer.DrawFlatBar(100, 100, 20, 20);
  EXPECT_EQ(CountColour(bench.frame(), 6, 101, 81, 119, 99), 19 * 19);
}

TEST(GraphicsLayerTest, BarFacesGetTileOrPlainColour) {
  GraphicsBench bench;
  GraphicsLayer layer(bench.platform);
  layer.InitGraphics(1);
  int x = 0, y = 0;
  layer.DrawBar(x, y, 0, 0, GraphicsLayer::kSetColourCommand, 7, 0);
  int16_t p = 1;  // AA 55: half the front face in colour 12, half black
  layer.SetFillPattern(p, 12);
  int bx = 120, by = 330;
  // The front face spans x 120 to 160 and y 230 to 330. Depth 25 shifts the back edge right and up
  // by 25, so its top right corner lies at (185, 205).
  layer.DrawBar(bx, by, 40, 100, 25, 2, 0);
  const GraphicsFrame& f = bench.frame();
  EXPECT_EQ(f.Pixel(120, 230), 7);  // top left corner of the front face
  EXPECT_EQ(f.Pixel(185, 205), 7);  // back top corner
  const int front = CountColour(f, 12, 121, 231, 159, 329);
  // The face has 39 × 99 = 3861 inner pixels, and the pattern sets about half, 1930. The margin of
  // 40 allows for where the pattern starts.
  EXPECT_NEAR(front, 39 * 99 / 2, 40);
  // Top and side faces are filled plain in the fill colour (faceFill 2).
  EXPECT_EQ(f.Pixel(150, 220), 12);
  // Two neighbouring pixels are probed on each face because the AA 55 pattern sets only every
  // other one; both can be set only if the fill is plain.
  EXPECT_EQ(f.Pixel(151, 220), 12);
  EXPECT_EQ(f.Pixel(170, 280), 12);
  EXPECT_EQ(f.Pixel(171, 280), 12);
  EXPECT_EQ(CountColour(f, 12, 0, 0, 639, 204), 0);
}

TEST(GraphicsLayerTest, BarOfHeightOneIsOutlinedOnly) {
  GraphicsBench bench;
  GraphicsLayer layer(bench.platform);
  int16_t p = 0;
  layer.SetFillPattern(p, 12);
  int x = 100, y = 200;
  // At height 1 the top edge lies on row 199, directly above the bottom edge on row 200, so no row
  // is left between them to fill.
  layer.DrawBar(x, y, 40, 1, 25, 0, 0);
  EXPECT_EQ(CountColour(bench.frame(), 12, 0, 0, 639, 479), 0);
  EXPECT_GT(CountColour(bench.frame(), 15, 0, 0, 639, 479), 80);
}


// The low bars a small negative value gives: every fill stays inside the bar and its faces.
TEST(GraphicsLayerTest, LowBarsFillOnlyTheirOwnFaces) {
  for (int h : {2, 3, 4, 5}) {
    GraphicsBench bench;
    GraphicsLayer layer(bench.platform);
    layer.InitGraphics(1);
    int cx = 0, cy = 0;
    layer.DrawBar(cx, cy, 0, 0, GraphicsLayer::kSetColourCommand, 7, 0);
    int16_t p = 0;
    layer.SetFillPattern(p, 12);
    int x = 360, y = 330;
    layer.DrawBar(x, y, 40, h, 25, 2, 0);
    // This rectangle encloses the bar with its depth: 40 + 25 to the right and h + 25 upwards. If
    // the whole screen holds no more fill than it does, nothing has leaked.
    const int inside = CountColour(bench.frame(), 12, 360, 330 - h - 25, 425, 330);
    EXPECT_EQ(CountColour(bench.frame(), 12, 0, 0, 639, 479), inside) << h;
    // The front face has h - 1 inner rows of 39 pixels, so height 2 must give at least 39.
    EXPECT_GE(inside, 39 * (h - 1)) << h;
    EXPECT_EQ(bench.frame().Pixel(362, 330 - h + 1), 12) << h;
  }
}
TEST(GraphicsLayerTest, BarTallerThanTheScreenIsCutAtTheTop) {
  GraphicsBench bench;
  GraphicsLayer layer(bench.platform);
  layer.InitGraphics(1);
  int16_t p = 0;
  layer.SetFillPattern(p, 12);
  int x = 120, y = 330;
  layer.DrawBar(x, y, 40, 5 + 419430, 25, 2, 0);
  EXPECT_EQ(CountColour(bench.frame(), 15, 120, 0, 120, 330), 331);
  // The fill must include row 0: the top edge lies far above the screen, so no outline may appear
  // there in its place. Rows 0 to 329 of 39 pixels make 12870.
  EXPECT_EQ(CountColour(bench.frame(), 12, 121, 0, 159, 329), 39 * 330);
}

TEST(GraphicsLayerTest, TopFaceJustUnderTheTopEdgeIsFilledWhereItShows) {
  GraphicsBench bench;
  GraphicsLayer layer(bench.platform);
  layer.InitGraphics(1);
  int16_t p = 0;
  layer.SetFillPattern(p, 12);
  int x = 120, y = 330;
  // The back edge would lie at y = -18, so just the lower part of the top face, rows 0 to 6, is on
  // screen.
  layer.DrawBar(x, y, 40, 323, 25, 2, 0);  // top edge of the front face at y = 7
  EXPECT_EQ(bench.frame().Pixel(152, 3), 12);
  EXPECT_GT(CountColour(bench.frame(), 12, 121, 0, 184, 6), 200);
}

// Each angle comes from the running sum, not from adding rounded widths. Seven equal values end at
// 51.43, 102.86, 154.29 and so on, rounded to 51, 103, 154, so the last slice still closes at 360.
TEST(GraphicsLayerTest, PieAnglesEndAt360) {
  struct Case {
    std::vector<float> values;  // index 0 unused
    std::vector<std::pair<int, int>> angles;
  } cases[] = {
      {{0, 100000, 0, 0, 0}, {{0, 360}, {360, 360}, {360, 360}, {360, 360}}},
      {{0, 1, 1, 1}, {{0, 120}, {120, 240}, {240, 360}}},
      {{0, 1, 1, 1, 1, 1, 1, 1},
       {{0, 51}, {51, 103}, {103, 154}, {154, 206}, {206, 257}, {257, 309}, {309, 360}}},
      {{0, 117700, 50000, 220000, 40200}, {{0, 99}, {99, 141}, {141, 326}, {326, 360}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GraphicsLayer::PieAngles(static_cast<int>(c.values.size()) - 1, c.values.data()), c.angles);
  }
  // These values add up to 0, which leaves no total to divide by.
  const float cancelling[] = {0, 100, -100};
  EXPECT_THROW(GraphicsLayer::PieAngles(2, cancelling), DosError);
}

// In the first case the values nearly cancel, to a total of about 129, so the first one's share is
// some six billion degrees, too large for a 32-bit int.
TEST(GraphicsLayerTest, NegativeAndExtremeValuesDrawWithoutFault) {
  const std::vector<std::vector<float>> cases = {
      {0, 2147483647.0f, -2147483520.0f, 1, 0}, {0, 26178, -23822, 9000, 500}, {0, -5, -5, -5, -5}};
  for (const auto& values : cases) {
    GraphicsBench bench;
    GraphicsLayer layer(bench.platform);
    layer.InitGraphics(1);
    layer.DrawPieChart(320, 240, 170, 4, values.data());
    EXPECT_GT(CountColour(bench.frame(), 15, 0, 0, 639, 479), 0);
  }
}

// Slices of a degree or so: no fill may run out of its own slice into a neighbour or, through the
// part of the disc not drawn yet, over the picture.
TEST(GraphicsLayerTest, ThinSlicesKeepTheirFillInside) {
  const std::vector<std::vector<float>> cases = {
      {0, 262120, 429, 42549, 0}, {0, 50000, 239571, 363, 77901}, {0, 127340, 297, 243618, 347}};
  for (const auto& values : cases) {
    GraphicsBench bench;
    GraphicsLayer layer(bench.platform);
    layer.InitGraphics(1);
    layer.DrawPieChart(320, 240, 170, 4, values.data());
    const auto angles = GraphicsLayer::PieAngles(4, values.data());
    int astray = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int c = bench.frame().Pixel(x, y);
        // Black is background and 15 is outline; the other colours are fill, and slice n is filled
        // in colour n, so c - 1 finds its angles.
        if (c == 0 || c == 15) continue;
        const double dx = x - 320, dy = y - 240;
        // Rows grow downwards, so both differences are negated: a pixel straight above the centre
        // gives 0 degrees and one straight to its left gives 90.
        double deg = std::atan2(-dx, -dy) * 180 / 3.141592653589793;  // from twelve o'clock, anticlockwise
        if (deg < 0) deg += 360;
        const auto [start, end] = angles[static_cast<size_t>(c - 1)];
        // The tolerance is two pixels beyond the radius of 170 and two degrees on either side, to
        // allow for rounding at the edges.
        astray += std::hypot(dx, dy) > 172 || deg < start - 2 || deg > end + 2;
      }
    }
    EXPECT_EQ(astray, 0) << values[1] << " " << values[2] << " " << values[3] << " " << values[4];
  }
}

TEST(GraphicsLayerTest, OneValueDrawsAFullDiscWithoutRadiusLines) {
  GraphicsBench bench;
  GraphicsLayer layer(bench.platform);
  layer.InitGraphics(1);
  const float values[] = {0, 100000, 0, 0, 0};
  layer.DrawPieChart(320, 240, 170, 4, values);
  const GraphicsFrame& f = bench.frame();
  // Slice 1 is pattern 2 (88 22) in colour 1, over the whole disc.
  EXPECT_EQ(CountColour(f, 15, 321, 100, 330, 230), 0);  // no radius line to twelve o'clock
  const int inside = CountColour(f, 1, 150, 70, 490, 410);
  // The rows 88 and 22 set two bits in eight, a quarter of the disc inside the outline: about
  // 22430 pixels.
  EXPECT_NEAR(inside, 3.14159 * 169 * 169 / 4, 600);
  EXPECT_EQ(f.Pixel(320, 70), 15);
  EXPECT_EQ(f.Pixel(490, 240), 15);
}

TEST(GraphicsLayerTest, PieSlicesGetTheirColoursAndTwoColourDisplaysWhite) {
  const float values[] = {0, 1, 1, 1, 1};
  // Quadrants counter-clockwise from twelve o'clock: top left, bottom left, bottom right, top right.
  const int probes[4][2] = {{260, 180}, {260, 300}, {380, 300}, {380, 180}};
  for (int mode : {Platform::kGraphicsMode, 17}) {
    GraphicsBench bench;
    bench.platform.SetVideoMode(mode);
    GraphicsLayer layer(bench.platform);
    layer.InitGraphics(1);
    layer.DrawPieChart(320, 240, 170, 4, values);
    for (int i = 0; i < 4; ++i) {
      const int colour = mode == 17 ? 15 : i + 1;
      // The 41 × 41 window around each probe stays clear of the circle and the radius lines, so
      // white found there in mode 17 is fill and not outline.
      const int x = probes[i][0], y = probes[i][1];
      EXPECT_GT(CountColour(bench.frame(), colour, x - 20, y - 20, x + 20, y + 20), 20)
          << mode << " slice " << i + 1;
    }
    if (mode == 17) {
      for (int c = 1; c < 15; ++c) EXPECT_EQ(CountColour(bench.frame(), c, 0, 0, 639, 479), 0);
    }
  }
}

}  // namespace
}  // namespace kelvorati
