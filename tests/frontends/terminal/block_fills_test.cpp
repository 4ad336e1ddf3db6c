#include "frontends/terminal/block_fills.h"

#include <gtest/gtest.h>

#include <string>

#include "display/graphics_canvas.h"
#include "display/graphics_frame.h"
#include "frontends/terminal/block_picture.h"

namespace kelvorati {
namespace {

TEST(BlockFillsTest, TheShadeFollowsTheTilesDensity) {
  struct Case {
    std::string rows;  // one plane: the set bits are colour 12
    BlockCell cell;
  } cases[] = {
      {"\x80", {U'\u2591', 12, 0}},            // 1 in 8
      {"\x88\x22", {U'\u2591', 12, 0}},        // a quarter
      {"\xAA\x55", {U'\u2592', 12, 0}},        // half
      {"\xEE\xBB", {U'\u2593', 12, 0}},        // three quarters
      {"\xFF", {U'\u2588', 12, 12}},           // solid
      {std::string("\x00", 1), {U' ', 0, 0}},  // nothing but ground
  };
  for (const auto& c : cases) {
    GraphicsFrame frame;
    GraphicsCanvas canvas(frame);
    canvas.Rectangle(0, 0, 639, 479, 15);
    canvas.Fill(320, 240, PlanarTile{c.rows, 1, 12}, 12, 15);
    const BlockPicture p = RenderBlocks(frame, 64, 24, 10, 20);
    EXPECT_EQ(p.At(32, 12), c.cell) << static_cast<int>(static_cast<uint8_t>(c.rows[0]));
    // The outline stays a line of quadrants: white above, the area below.
    const BlockCell& top = p.At(32, 0);
    EXPECT_TRUE((top.glyph == U'\u2580' && top.foreground == 15) ||
                (top.glyph == U'\u2584' && top.background == 15))
        << static_cast<int>(static_cast<uint8_t>(c.rows[0]));
  }
}

TEST(BlockFillsTest, AnAreaPaintedOverOrCrossedIsNoLongerShownAsItsPattern) {
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  canvas.Rectangle(0, 0, 639, 479, 15);
  canvas.Fill(320, 240, PlanarTile{"\x88\x22", 1, 10}, 10, 15);
  canvas.FilledRectangle(0, 0, 319, 479, 0);  // the left half wiped: its ground pixels still match
  canvas.Line(320, 200, 639, 200, 14);        // a line across the right half
  const BlockPicture p = RenderBlocks(frame, 64, 24, 10, 20);
  EXPECT_EQ(p.At(16, 12), (BlockCell{U' ', 0, 0}));
  EXPECT_EQ(p.At(48, 12), (BlockCell{U'\u2591', 10, 0}));
  // Row 200 is the first of cell row 10 (20 pixels a row); the line keeps its pieces.
  const BlockCell& crossed = p.At(48, 10);
  EXPECT_TRUE((crossed.glyph == U'\u2580' && crossed.foreground == 14) ||
              (crossed.glyph == U'\u2584' && crossed.background == 14));
  // A fresh picture forgets the fills.
  frame.Clear();
  EXPECT_TRUE(frame.Fills().empty());
}

}  // namespace
}  // namespace kelvorati
