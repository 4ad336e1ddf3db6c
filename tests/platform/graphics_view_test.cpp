/*
 * Checks the two ways a graphics frame reaches a terminal: as a sixel image where the terminal's
 * reply announces support, otherwise as character cells that show two pixels each. Frames are
 * drawn in memory and the results inspected, so no terminal is needed.
 */
#include "platform/terminal/graphics_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics_canvas.h"
#include "platform/graphics_frame.h"

namespace kelvorati {
namespace {

TEST(GraphicsViewTest, SixelSupportIsReadFromTheDeviceAttributes) {
  // Attribute 4 must stand as a parameter of its own: 64 and 14 do not count. The reply also needs
  // its question mark and its closing c.
  struct Case {
    const char* reply;
    bool sixel;
  } cases[] = {
      {"\033[?62;4;22c", true},
      {"\033[?4c", true},
      {"\033[?64;1;2;6;9;15;18;21;22c", false},
      {"\033[?1;2c", false},
      {"\033[?64;14c", false},
      {"\033[?62;4;22", false},
      {"", false},
      {"\033[62;4c", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplyAnnouncesSixel(c.reply), c.sixel) << c.reply + 1;
}

TEST(GraphicsViewTest, HalfBlocksFitTheTerminalAndKeepThinLines) {
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  canvas.FilledRectangle(0, 0, 319, 479, 4);
  canvas.Line(320, 240, 639, 240, 15);  // one pixel high, far thinner than a cell
  struct Case {
    int cols, rows, picture_cols, picture_rows;
  } cases[] = {{80, 25, 66, 25}, {160, 60, 160, 60}, {200, 30, 80, 30}};
  // A cell is two pixels high and the picture keeps 4:3. So 25 rows give 50 pixels and 50 * 4 / 3
  // = 66 columns, while 30 rows give 80 of the 200 columns.
  for (const auto& c : cases) {
    const HalfBlockPicture p = ScaleToHalfBlocks(frame, c.cols, c.rows);
    EXPECT_EQ(p.cols, c.picture_cols);
    EXPECT_EQ(p.rows, c.picture_rows);
    EXPECT_EQ(p.At(0, 0), 4);
    EXPECT_EQ(p.At(p.cols / 4, 2 * p.rows - 1), 4);
    int white = 0;
    // Counts the white pixels down one column: the line must neither vanish in scaling nor spread
    // over two rows.
    for (int y = 0; y < 2 * p.rows; ++y) white += p.At(p.cols * 3 / 4, y) == 15;
    EXPECT_EQ(white, 1) << c.cols << "x" << c.rows;
    EXPECT_EQ(p.At(p.cols - 1, 0), 0);
  }
}

TEST(GraphicsViewTest, SixelImageIsOneDeviceControlString) {
  GraphicsFrame frame;
  frame.SetPixel(5, 5, 14);
  const std::string image = EncodeSixel(frame);
  ASSERT_GT(image.size(), 10u);
  EXPECT_TRUE(image.rfind("\033P", 0) == 0 || static_cast<unsigned char>(image[0]) == 0x90);
  EXPECT_NE(image.find('q'), std::string::npos);
  EXPECT_TRUE(image.size() >= 2 && image.substr(image.size() - 2) == "\033\\");
  // For a small window the image is made smaller: its raster attributes give the new size.
  EXPECT_NE(image.find("640;480"), std::string::npos);
  // The width is the tighter limit: 640 halves to 320, and 480 follows to 240.
  EXPECT_NE(EncodeSixel(frame, 320, 400).find("320;240"), std::string::npos);
}

}  // namespace
}  // namespace kelvorati
