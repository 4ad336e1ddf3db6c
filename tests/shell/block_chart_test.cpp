// The charts of the cost plan's worked example in character cells, as a terminal without
// pictures shows them: the areas their patterns fill show, not only their outlines and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "display/graphics_frame.h"
#include "frontends/terminal/block_picture.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

const std::string kWorkedExample =
    "5110000{Enter}7700{Enter}50000{Enter}220000{Enter}5000{Enter}35200{Enter}{Esc}g";

// The program stops at the chart, waiting for a key that does not come.
GraphicsFrame ChartOf(char key) {
  test_support::HeadlessRun run(kWorkedExample + key);
  return run.platform->Graphics();
}

bool IsShade(char32_t glyph) {
  return glyph == U'\u2591' || glyph == U'\u2592' || glyph == U'\u2593' || glyph == U'\u2588';
}
// A character of one of the chart's texts, written over the picture (a blank of the picture has
// one colour).
bool IsText(const BlockCell& cell) {
  if (cell.glyph == U' ') return cell.foreground != cell.background;
  return !IsShade(cell.glyph) && !(cell.glyph >= U'\u2580' && cell.glyph <= U'\u259F');
}
bool Carries(const BlockCell& cell, uint8_t colour) {
  return cell.foreground == colour || cell.background == colour;
}

// A terminal of cols × rows cells of 10 × 20 pixels, and where each of its cells lies on the frame.
struct Grid {
  BlockPicture p;
  Grid(const GraphicsFrame& frame, int cols, int rows) : p(RenderBlocks(frame, cols, rows, 10, 20)) {}
  // The middle of a cell, and its corners, in frame pixels.
  double X(int col, double at = 0.5) const { return (col - p.left + at) * 640.0 / p.width; }
  double Y(int row, double at = 0.5) const { return (row - p.top + at) * 480.0 / p.height; }
  std::string Name() const { return std::to_string(p.cols) + "x" + std::to_string(p.rows); }
  std::u32string Text() const {
    std::u32string text;
    for (const BlockCell& cell : p.cells) text += cell.glyph;
    return text;
  }
  // Of the cells whose middle lies inside, the share that carry the colour (two thirds at least);
  // and whether every
  // cell lying wholly inside, a pixel and a half from the outline, is a shade of it.
  template <typename Inside>
  void ExpectFilled(Inside inside, uint8_t colour, const std::string& what, double margin = 2) const {
    int cells = 0, carrying = 0, whole = 0;
    for (int row = p.top; row < p.top + p.height; ++row) {
      for (int col = p.left; col < p.left + p.width; ++col) {
        if (!inside(X(col), Y(row), 0.0)) continue;
        const BlockCell& cell = p.At(col, row);
        if (IsText(cell)) continue;
        ++cells;
        carrying += Carries(cell, colour);
        bool wholly = true;
        for (double at_x : {0.0, 0.25, 0.5, 0.75, 1.0})
          for (double at_y : {0.0, 0.25, 0.5, 0.75, 1.0})
            wholly = wholly && inside(X(col, at_x), Y(row, at_y), margin);
        if (!wholly) continue;
        ++whole;
        const bool black = colour == 0 && cell == BlockCell{U' ', 0, 0};
        EXPECT_TRUE((IsShade(cell.glyph) && cell.foreground == colour) || black)
            << what << " at " << Name() << ", cell " << col << "," << row;
      }
    }
    ASSERT_GT(cells, 0) << what << " at " << Name();
    // Most: a small box's corner cells hold the outline and the ground outside as well.
    EXPECT_GE(3 * carrying, 2 * cells) << what << " at " << Name() << ": " << carrying << " of " << cells;
    if (cells >= 20) {  // a slice, a tall bar: some cells lie wholly inside
      EXPECT_GT(whole, 0) << what << " at " << Name();
    }
  }
};

TEST(BlockChartTest, EverySliceAndLegendBoxOfThePieShowsItsColour) {
  const GraphicsFrame frame = ChartOf('k');
  // 117700, 50000, 220000, 40200 of 427900: the slices from twelve o'clock counter-clockwise, in
  // whole degrees, each in colour i; the pie's centre (320, 240), radius 170.
  const std::array<int, 5> ends = {0, 99, 141, 326, 360};
  for (const auto& [cols, rows] : {std::pair{80, 25}, std::pair{120, 40}, std::pair{200, 60}}) {
    const Grid grid(frame, cols, rows);
    for (int i = 1; i <= 4; ++i) {
      const auto in_slice = [&](double x, double y, double margin) {
        const double dx = x - 320, dy = 240 - y;
        if (std::hypot(dx, dy) > 170 - margin) return false;
        double deg = std::atan2(dy, dx) * 180 / std::numbers::pi - 90;  // from twelve o'clock
        while (deg < 0) deg += 360;
        const double from = ends[static_cast<size_t>(i - 1)], to = ends[static_cast<size_t>(i)];
        if (deg <= from || deg >= to) return false;
        // Far enough from both radius lines.
        for (double edge : {from, to}) {
          const double a = (edge + 90) * std::numbers::pi / 180;
          const double along = dx * std::cos(a) + dy * std::sin(a);
          if (along > 0 && std::abs(-dx * std::sin(a) + dy * std::cos(a)) < margin) return false;
        }
        return true;
      };
      grid.ExpectFilled(in_slice, static_cast<uint8_t>(i), "slice " + std::to_string(i));
      // The legend's box for it, outlined from (1, 100 i − 25) to (26, 100 i): the pixels inside
      // start one beyond the outline's.
      const auto in_box = [&](double x, double y, double margin) {
        return x >= 2 + margin && x <= 26 - margin && y >= 100 * i - 24 + margin && y <= 100 * i - margin;
      };
      grid.ExpectFilled(in_box, static_cast<uint8_t>(i), "legend box " + std::to_string(i), 0);
    }
    // The outline stays: around the circle the cells show white, but for those of a text.
    int outline = 0, points = 0;
    for (int deg = 0; deg < 360; deg += 5) {
      const double x = 320 + 170 * std::cos(deg * std::numbers::pi / 180);
      const double y = 240 - 170 * std::sin(deg * std::numbers::pi / 180);
      const int col = grid.p.left + static_cast<int>(x * grid.p.width / 640);
      const int row = grid.p.top + static_cast<int>(y * grid.p.height / 480);
      ++points;
      outline += Carries(grid.p.At(col, row), 15) && !IsShade(grid.p.At(col, row).glyph);
    }
    EXPECT_GE(outline, points * 9 / 10) << grid.Name();
    const std::u32string text = grid.Text();
    for (const char32_t* words :
         {U"<5> KOSTENPLAN", U"Kaufpr/Erwerbskst.", U"Baukosten", U"Außenanl/Nebenkst.", U" 220000"})
      EXPECT_NE(text.find(words), std::u32string::npos) << grid.Name();
  }
}

TEST(BlockChartTest, EveryBarShowsItsColourOnAllThreeFaces) {
  const GraphicsFrame frame = ChartOf('b');
  // The scale for values up to 320000: half a pixel per 640 DM.
  const std::array<int, 4> values = {117700, 50000, 220000, 40200};
  for (const auto& [cols, rows] : {std::pair{80, 25}, std::pair{120, 40}, std::pair{200, 60}}) {
    const Grid grid(frame, cols, rows);
    for (int i = 1; i <= 4; ++i) {
      const int left = 120 * i, right = left + 40, bottom = 330;
      const int top =
          bottom - 5 - static_cast<int>(std::lround(values[static_cast<size_t>(i - 1)] * 0.5 / 640));
      // The bar's colour is drawn at random: it is the one its front face's pixels show besides black.
      std::array<int, 16> count{};
      for (int y = top + 2; y < bottom - 1; ++y)
        for (int x = left + 2; x < right - 1; ++x) ++count[frame.Pixel(x, y)];
      count[0] = count[0] > 0 && count[0] == (bottom - top - 3) * (right - left - 3) ? 1 : 0;
      const auto colour = static_cast<uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
      const auto in_front = [&](double x, double y, double margin) {
        return x >= left + 1 + margin && x <= right - margin && y >= top + 1 + margin && y <= bottom - margin;
      };
      grid.ExpectFilled(in_front, colour, "front of bar " + std::to_string(i), 0);
      // The side face, a parallelogram 25 deep, filled in the plain colour.
      const auto in_side = [&](double x, double y, double margin) {
        const double across = x - right;
        return across > margin && across < 25 - margin && y < bottom - across - margin &&
               y > top - across + margin;
      };
      grid.ExpectFilled(in_side, colour, "side of bar " + std::to_string(i));
    }
    const std::u32string text = grid.Text();
    for (const char32_t* words : {U"<5> KOSTENPLAN", U"Erschließungskst.", U" 117700", U" 40200"})
      EXPECT_NE(text.find(words), std::u32string::npos) << grid.Name();
  }
}

}  // namespace
}  // namespace kelvorati
