/*
 * Follows a picture from the terminal's answers to the bytes that show it. Replies are first
 * separated from typed keys, then read for picture support and cell size, which lead to Kitty,
 * sixel or block output. A small frame with known lines serves several tests, because thin lines
 * are what scaling loses first. Encoded images are decoded again here, by a small sixel reader or
 * by libpng, and compared pixel by pixel with the frame or with an independent scaling.
 */
#include "frontends/terminal/graphics_view.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "display/graphics_canvas.h"
#include "display/graphics_frame.h"
#include "frontends/terminal/block_picture.h"
#include "frontends/terminal/kitty_image.h"
#include "frontends/terminal/sixel_image.h"

namespace kelvorati {
namespace {

// Sixel is announced by a whole parameter 4 between the question mark and the final c. The 4
// inside 14 or 64 does not count, nor does a reply without its question mark or its final c.
TEST(GraphicsViewTest, SixelSupportIsReadFromTheDeviceAttributes) {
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

// Replies and keys both begin with Esc, so the reader must sort sequences by their form. An Esc
// inside a string reply ends it only when a backslash follows, hence the ENOENT case with an x
// after the Esc; a colour reply may also end with the bell character.
TEST(GraphicsViewTest, KeysTypedWhileTheTerminalAnswersAreKept) {
  struct Case {
    const char* input;
    const char* typed;
    const char* replies;
    bool done;
  } cases[] = {
      {"\033[?62;4c", "", "\033[?62;4c", true},
      {"5\033_Gi=31;OK\033\\x\033[6;20;10t\033[?1;2c", "5x", "\033_Gi=31;OK\033\\\033[6;20;10t\033[?1;2c",
       true},
      {"\033[A\033OB\033[15~\033x", "\033[A\033OB\033[15~\033x", "", false},  // arrows, F5, Alt+x
      {"\033_Gi=31;ENOENT:\033x\033\\", "", "\033_Gi=31;ENOENT:\033x\033\\", false},
      {"\033]11;rgb:0/0/0\a7", "7", "\033]11;rgb:0/0/0\a", false},
      {"q\033", "q\033", "", false},  // Esc typed alone, handed back when the wait ends
      {"\033[", "\033[", "", false},
  };
  for (const auto& c : cases) {
    TerminalReplyReader reader;
    bool done = false;
    // Only the answer for the last byte is kept, so the cases that expect true end with the c of
    // the device attributes, the reply that closes the exchange.
    for (const char* p = c.input; *p; ++p) done = reader.Feed(*p);
    // Finish has to come before the results are read: a lone Esc or an open Esc [ is still held
    // back until then and is handed over as typed.
    reader.Finish();
    EXPECT_EQ(reader.Typed(), c.typed) << c.input + 1;
    EXPECT_EQ(reader.Replies(), c.replies) << c.input + 1;
    EXPECT_EQ(done, c.done) << c.input + 1;
  }
}

// Kitty goes before sixel when both are answered, unless sixel is asked for. A wish the terminal
// cannot meet falls back to blocks with a note, and an unknown word gives a note but leaves the
// automatic choice. The size reply names the height first, so 6;20;10 is a cell 10 wide and 20
// high; if one number is missing, both stay 0.
TEST(GraphicsViewTest, TheKindOfPictureFollowsTheTerminalsAnswers) {
  struct Case {
    const char* replies;
    const char* asked;
    GraphicsKind kind;
    int cell_width, cell_height;
    bool note;
  } cases[] = {
      {"\033_Gi=31;OK\033\\\033[6;20;10t\033[?62;4;22c", nullptr, GraphicsKind::Kitty, 10, 20, false},
      {"\033_Gi=31;OK\033\\\033[?62;4;22c", "sixel", GraphicsKind::Sixel, 0, 0, false},
      {"\033_Gi=31;ENOTSUPPORTED:x\033\\\033[6;17;8t\033[?62;4;22c", nullptr, GraphicsKind::Sixel, 8, 17,
       false},
      {"\033[?1;2c", nullptr, GraphicsKind::Blocks, 0, 0, false},
      {"\033[?1;2c", "kitty", GraphicsKind::Blocks, 0, 0, true},
      {"\033[?1;2c", "sixel", GraphicsKind::Blocks, 0, 0, true},
      {"\033[?62;4c", "blocks", GraphicsKind::Blocks, 0, 0, false},
      {"\033[?62;4c", "pictures", GraphicsKind::Sixel, 0, 0, true},
      {"\033[6;20;t\033[?1c", nullptr, GraphicsKind::Blocks, 0, 0, false},
      {"", nullptr, GraphicsKind::Blocks, 0, 0, false},  // a terminal that says nothing
  };
  for (const auto& c : cases) {
    const TerminalAnswers answers = ReadTerminalAnswers(c.replies);
    std::string note;
    EXPECT_EQ(ChooseGraphicsKind(answers, c.asked, note), c.kind)
        << c.replies + 1 << " " << (c.asked ? c.asked : "");
    EXPECT_EQ(!note.empty(), c.note) << note;
    EXPECT_EQ(answers.cell_width, c.cell_width) << c.replies + 1;
    EXPECT_EQ(answers.cell_height, c.cell_height) << c.replies + 1;
  }
}

// Left half red, right half blue; a one-pixel white line across the blue half and a one-pixel
// green line down the red half, both far thinner than a quarter of a cell.
GraphicsFrame SmallKnownFrame() {
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  canvas.FilledRectangle(0, 0, 319, 479, 4);
  canvas.FilledRectangle(320, 0, 639, 479, 1);
  // The lines come after the areas, which would otherwise paint over them.
  canvas.Line(320, 240, 639, 240, 15);
  canvas.Line(100, 10, 100, 469, 2);
  return frame;
}

// The picture keeps the shape 4:3 in pixels, not in cells. 80 × 25 cells of 10 × 20 are 800 × 500
// pixels; at a height of 500 the width is 666, which gives 66 columns and a left margin of (80 -
// 66) / 2 = 7.
TEST(GraphicsViewTest, BlocksFillTheTerminalInTheCellShapeAndKeepOnePixelLines) {
  const GraphicsFrame frame = SmallKnownFrame();
  struct Case {
    int cols, rows, cell_width, cell_height;
    int width, height, left, top;
  } cases[] = {
      {80, 25, 10, 20, 66, 25, 7, 0},   {80, 25, 9, 20, 74, 25, 3, 0},  // narrower cells: wider picture
      {160, 60, 10, 20, 160, 60, 0, 0}, {200, 30, 10, 20, 80, 30, 60, 0},
      {80, 60, 10, 20, 80, 30, 0, 15},  // a tall window: the picture in its middle
  };
  for (const auto& c : cases) {
    const BlockPicture p = RenderBlocks(frame, c.cols, c.rows, c.cell_width, c.cell_height);
    const std::string where = std::to_string(c.cols) + "x" + std::to_string(c.rows);
    ASSERT_EQ(p.width, c.width) << where;
    ASSERT_EQ(p.height, c.height) << where;
    EXPECT_EQ(p.left, c.left) << where;
    EXPECT_EQ(p.top, c.top) << where;
    // With a margin the first cell is blank black; at 160 × 60 there is none and the red area
    // begins at once. A cell of one colour is a blank with that colour as both foreground and
    // background.
    EXPECT_EQ(p.At(0, 0), (c.left > 0 || c.top > 0 ? BlockCell{U' ', 0, 0} : BlockCell{U' ', 4, 4})) << where;
    EXPECT_EQ(p.At(p.left, p.top + p.height - 1), (BlockCell{U' ', 4, 4})) << where;
    EXPECT_EQ(p.At(p.left + p.width - 1, p.top), (BlockCell{U' ', 1, 1})) << where;
    // Down the blue half, exactly one cell shows the white line, and in the half where it lies.
    int white = 0;
    // Three quarters across is the middle of the blue half, far from the border with the red one.
    const int col = p.left + p.width * 3 / 4;
    for (int row = p.top; row < p.top + p.height; ++row) {
      const BlockCell& cell = p.At(col, row);
      if (cell.foreground != 15) continue;
      ++white;
      // Each cell has two pieces above each other. With 25 rows, 240 * 2 * 25 / 480 = 25 is odd,
      // so the line lies in the lower half of row 12; with 60 rows the piece is 60, an upper half.
      const int piece_row = 240 * 2 * p.height / 480;
      EXPECT_EQ(cell, (BlockCell{piece_row % 2 ? U'\u2584' : U'\u2580', 15, 1})) << where;
    }
    EXPECT_EQ(white, 1) << where;
    // Across the red half, exactly one cell shows the green line, in its left or right half.
    int green = 0;
    for (int col = p.left; col < p.left + p.width / 2; ++col) {
      // The green line starts at y = 10, and with 60 rows the first row covers only y = 0 to 7, so
      // the search runs one row further down.
      const BlockCell& cell = p.At(col, p.top + 1);
      if (cell.foreground != 2) continue;
      ++green;
      // With 66 columns, 100 * 2 * 66 / 640 = 20 is even, a left half; with 74 columns it is 23, a
      // right half.
      const int piece_col = 100 * 2 * p.width / 640;
      EXPECT_EQ(cell, (BlockCell{piece_col % 2 ? U'\u2590' : U'\u258C', 2, 4})) << where;
    }
    EXPECT_EQ(green, 1) << where;
  }
}

TEST(GraphicsViewTest, QuadrantsShowThePiecesOfTheHeavierColour) {
  GraphicsFrame frame;  // black
  GraphicsCanvas canvas(frame);
  // At 64 × 24 cells a cell covers 10 × 20 pixels of the frame, a quarter 5 × 10.
  canvas.FilledRectangle(0, 0, 4, 9, 14);        // cell (0, 0): top left
  canvas.FilledRectangle(15, 10, 19, 19, 14);    // cell (1, 0): bottom right
  // This area makes light cyan more frequent in the whole frame than black, which decides between
  // the two in cell (2, 0), where each has 50 pixels.
  canvas.FilledRectangle(0, 160, 639, 479, 11);  // light cyan, commoner than black
  canvas.FilledRectangle(20, 0, 29, 9, 14);      // cell (2, 0): yellow on top, black bottom left,
  canvas.FilledRectangle(25, 10, 29, 19, 11);    // light cyan bottom right: it goes with the nearer
  canvas.FilledRectangle(30, 0, 34, 19, 10);     // cell (3, 0): the left half and the top right
  canvas.FilledRectangle(35, 0, 39, 9, 10);
  const BlockPicture p = RenderBlocks(frame, 64, 24, 10, 20);
  ASSERT_EQ(p.width, 64);
  ASSERT_EQ(p.height, 24);
  EXPECT_EQ(p.At(0, 0), (BlockCell{U'\u2598', 14, 0}));
  EXPECT_EQ(p.At(1, 0), (BlockCell{U'\u2597', 14, 0}));
  // A cell can show two colours only. Yellow and the rarer black are kept, and the light cyan
  // quarter joins yellow, so three quarters are lit.
  EXPECT_EQ(p.At(2, 0), (BlockCell{U'\u259C', 14, 0}));
  EXPECT_EQ(p.At(3, 0), (BlockCell{U'\u259B', 10, 0}));
  EXPECT_EQ(p.At(4, 0), (BlockCell{U' ', 0, 0}));
}

// A text is registered with its horizontal extent, baseline, height, colour and centre besides its
// strokes. The block picture must replace the strokes by real characters, drop the shadow and keep
// labels apart that would collide at one character per cell.
TEST(GraphicsViewTest, TheChartsTextsAreWrittenAsCharactersWhereTheirStrokesStand) {
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  canvas.FilledRectangle(80, 30, 560, 380, 1);
  // A title centred on x = 320 with its shadow, and strokes where it stands.
  canvas.Line(200, 50, 440, 50, 14);
  // The shadow is the same text in black, 6 pixels right and down; its middle falls in the same
  // row as the title's, so both compete for the same cells.
  frame.AddText({"TITEL", 206, 446, 70, 40, 0, 1, 326});
  frame.AddText({"TITEL", 200, 440, 64, 40, 14, 1, 320});
  // Two long labels in one row whose strokes nearly touch, and a value below the first.
  frame.AddText({"Erschlie\xE1ungskosten", 130, 190, 350, 8, 7, 1, 160});
  frame.AddText({"Baukosten gesamt", 195, 255, 350, 8, 7, 1, 225});
  frame.AddText({" 50000", 140, 180, 370, 8, 7, 1, 160});
  const BlockPicture p = RenderBlocks(frame, 80, 25, 10, 20);
  // One character is taken per cell, so a position found in this string is also a column of the
  // terminal.
  const auto row_text = [&](int row) {
    std::u32string text;
    for (int col = 0; col < p.cols; ++col) text += p.At(col, row).glyph;
    return text;
  };
  // Gives the first row and column of the text, or -1 for both when it is nowhere, which then
  // fails the comparisons below.
  const auto find = [&](const std::u32string& wanted) {
    for (int row = 0; row < p.rows; ++row) {
      const size_t col = row_text(row).find(wanted);
      if (col != std::u32string::npos) return std::pair<int, int>(row, static_cast<int>(col));
    }
    return std::pair<int, int>(-1, -1);
  };
  // 480 / 25 = 19.2 pixels a row; the title's middle, y = 44, is in row 2.
  const auto [title_row, title_col] = find(U"TITEL");
  EXPECT_EQ(title_row, 2);
  EXPECT_EQ(title_col, 7 + 33 - 2);  // centred on column 33 of the picture
  EXPECT_EQ(p.At(title_col, title_row), (BlockCell{U'T', 14, 1}));
  int titles = 0;
  for (int row = 0; row < p.rows; ++row) titles += row_text(row).find(U"TITEL") != std::u32string::npos;
  EXPECT_EQ(titles, 1) << "the shadow is not shown";
  // No piece of the strokes is left around the title: yellow shows only in its letters.
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < p.cols; ++col) {
      const BlockCell& cell = p.At(col, row);
      // Yellow is looked for in the background too, since a half block can carry a leftover stroke
      // in either colour.
      const bool letter = row == title_row && col >= title_col && col < title_col + 5;
      if (!letter) {
        EXPECT_TRUE(cell.foreground != 14 && cell.background != 14) << col << "," << row;
      }
    }
  }
  // The byte E1 given to AddText is ß in CP437 and has to arrive as the Unicode letter.
  const auto [first_row, first_col] = find(U"Erschließungskosten");
  const auto [second_row, second_col] = find(U"Baukosten gesamt");
  EXPECT_EQ(first_row, 18);  // y = 346
  EXPECT_EQ(second_row, 18);
  // The centres x = 160 and 225 are only about 7 columns apart, too close for 19 and 16
  // characters. The second label is therefore expected right after the first: 19 characters and
  // one blank.
  EXPECT_EQ(second_col, first_col + 20) << "one blank apart";
  EXPECT_EQ(find(U" 50000").first, 19);
}

// The sixel image decoded again: colour registers, bands of six rows, runs.
std::vector<uint8_t> DecodeSixel(const std::string& image, int& width, int& height) {
  const size_t start = image.find('q');
  EXPECT_EQ(image.rfind("\033P", 0), 0u);
  EXPECT_EQ(image.substr(image.size() - 2), "\033\\");
  size_t at = start + 1;
  // Reads digits and leaves the position on the first character after them; without digits it
  // gives 0.
  const auto number = [&]() {
    int n = 0;
    while (at < image.size() && image[at] >= '0' && image[at] <= '9') n = n * 10 + (image[at++] - '0');
    return n;
  };
  EXPECT_EQ(image[at], '"');
  ++at;
  // The first two numbers describe the pixel's shape and are skipped; the next two are the width
  // and height.
  number(), ++at, number(), ++at;
  width = number(), ++at;
  height = number();
  // 255 is no VGA colour, so a pixel the image never paints cannot pass for a right one.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 255);
  int colour = 0, x = 0, band = 0;
  while (at < image.size() - 2) {
    const char ch = image[at];
    if (ch == '#') {
      ++at;
      colour = number();
      // The definition's values are skipped, so the tests compare register numbers, which must
      // equal the VGA colour numbers.
      if (image[at] == ';') {  // a colour definition
        while (image[at] == ';') ++at, number();
      }
    } else if (ch == '$') {
      // Back to the left edge in the same band, so that another colour can add its pixels to these
      // six rows.
      x = 0, ++at;
    } else if (ch == '-') {
      x = 0, band += 6, ++at;
    } else {
      int run = 1;
      // A repeat such as !12~ stands for twelve equal columns; the character after the number is
      // the one repeated.
      if (ch == '!') ++at, run = number();
      // The character less 63 holds six rows as bits, the lowest bit being the top row: @ is 1,
      // the top row alone, and ~ is 63, all six.
      const int bits = image[at++] - 63;
      for (int i = 0; i < run; ++i, ++x)
        for (int r = 0; r < 6; ++r)
          if ((bits >> r & 1) && x < width && band + r < height)
            pixels[static_cast<size_t>(band + r) * width + x] = static_cast<uint8_t>(colour);
    }
  }
  return pixels;
}

// A window that holds the frame gets the largest whole factor that fits both ways: 1300 × 1000
// gives 2, while 800 × 2000 stays at 1 for its width. Factor 0 marks a reduction, where 613
// columns give 613 * 3 / 4 = 459 rows.
TEST(GraphicsViewTest, SixelImagesShowEveryPixelLine) {
  GraphicsFrame frame = SmallKnownFrame();
  GraphicsCanvas canvas(frame);
  canvas.Rectangle(0, 0, 639, 479, 15);  // the chart's one-pixel frame
  struct Case {
    int window_width, window_height, width, height, factor;
  } cases[] = {
      {640, 480, 640, 480, 1},  {1300, 1000, 1280, 960, 2},
      {800, 2000, 640, 480, 1}, {613, 460, 613, 459, 0},  // the window that lost the frame's right edge
      {320, 300, 320, 240, 0},
  };
  for (const auto& c : cases) {
    const SixelSize size = SixelSizeFor(c.window_width, c.window_height);
    const std::string where = std::to_string(c.window_width) + "x" + std::to_string(c.window_height);
    ASSERT_EQ(size.width, c.width) << where;
    ASSERT_EQ(size.height, c.height) << where;
    ASSERT_EQ(size.factor, c.factor) << where;
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = DecodeSixel(EncodeSixel(frame, size), width, height);
    ASSERT_EQ(width, c.width);
    ASSERT_EQ(height, c.height);
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
    // The one-pixel frame must survive on the outermost rows and columns, where an error in
    // rounding or in the image's size would show first.
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(at(x, 0), 15) << where << " top edge at " << x;
      ASSERT_EQ(at(x, height - 1), 15) << where << " bottom edge at " << x;
    }
    for (int y = 0; y < height; ++y) {
      ASSERT_EQ(at(0, y), 15) << where << " left edge at " << y;
      ASSERT_EQ(at(width - 1, y), 15) << where << " right edge at " << y;
    }
    if (size.factor >= 1) {
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(at(x, y), frame.Pixel(x / size.factor, y / size.factor))
              << where << " at " << x << "," << y;
    } else {
      const ReducedPicture reduced = ReducePicture(frame, c.width, c.height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(at(x, y), reduced.At(x, y)) << where << " at " << x << "," << y;
      int white = 0;  // the line across the blue half
      // The first and last rows are left out because they are white from the chart's frame.
      for (int y = 1; y < height - 1; ++y) white += at(width * 3 / 4, y) == 15;
      EXPECT_EQ(white, 1) << where;
    }
  }
}

// Every pixel of a sixel image made the plain way: enlarged, each pixel of the frame factor ×
// factor times; reduced, each new pixel the colour of its own pixels of the frame that weighs
// most (count by 1 / √(the colour's pixels in the whole frame), ties to the lower colour).
std::vector<uint8_t> PlainlyScaled(const GraphicsFrame& frame, const SixelSize& size) {
  constexpr int kW = GraphicsFrame::kWidth, kH = GraphicsFrame::kHeight;
  std::vector<uint8_t> pixels(static_cast<size_t>(size.width) * size.height);
  // First counts the pixels of each colour, then the next loop turns the counts into weights.
  double weight[16] = {};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) weight[frame.Pixel(x, y)] += 1;
  // A line of 320 pixels weighs about 0.056 a pixel, an area of 153280 about 0.0026, so a thin
  // line wins its cell. Colours not in the frame get 0 instead of a division by zero.
  for (double& w : weight) w = w > 0 ? 1 / std::sqrt(w) : 0;
  // The first frame pixel of a piece, rounded up. From 640 to 613 the pieces start at 0, 2, 3 and
  // so on: neighbours share a border, so no pixel is lost or counted twice, and no piece is empty
  // while there are at most as many pieces as pixels.
  const auto start = [](int piece, int pieces, int size) { return (piece * size + pieces - 1) / pieces; };
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      uint8_t& pixel = pixels[static_cast<size_t>(y) * size.width + x];
      if (size.factor >= 1) {
        pixel = frame.Pixel(x / size.factor, y / size.factor);
        continue;
      }
      int count[16] = {};
      for (int fy = start(y, size.height, kH); fy < start(y + 1, size.height, kH); ++fy)
        for (int fx = start(x, size.width, kW); fx < start(x + 1, size.width, kW); ++fx)
          ++count[frame.Pixel(fx, fy)];
      // Colour 0 can start even when the piece has none of it: its product is then 0, and a colour
      // that is present exceeds it.
      int best = 0;
      for (int c = 1; c < 16; ++c)
        if (count[c] * weight[c] > count[best] * weight[best]) best = c;
      pixel = static_cast<uint8_t>(best);
    }
  }
  return pixels;
}

TEST(GraphicsViewTest, SixelImagesEqualThePlainlyScaledPicture) {
  // Plain stretches of every length, rows and bands alike and not, a patch of noise and
  // one-pixel lines across them.
  GraphicsFrame frame;
  GraphicsCanvas canvas(frame);
  canvas.Rectangle(0, 0, 639, 479, 15);
  for (int y = 1; y < 479; ++y) {
    for (int x = 1; x < 639; ++x) {
      uint8_t c = 1;
      // Over these rows y % 45 takes each value from 0 to 44, so the stretches are 1 to 45 pixels
      // long.
      if (y >= 40 && y < 160) c = static_cast<uint8_t>((x / (1 + y % 45)) % 16);
      if (y >= 200 && y < 290 && x >= 100 && x < 340) c = static_cast<uint8_t>((x * 7 + y * 13 + x * y) % 16);
      // Sixty equal rows at a time, apart from the lines, let whole bands repeat; the noise above
      // does the opposite.
      if (y >= 300 && y < 420) c = static_cast<uint8_t>(x < 320 ? 2 + y / 60 : 9);
      if (y % 37 == 0 || x == 555) c = 14;
      frame.SetPixel(x, y, c);
    }
  }
  // The windows give factors 3, 2 and 1 as well as reductions, down to about half size; 639 × 479
  // misses the full size by one pixel each way.
  for (const auto& [window_width, window_height] :
       {std::pair{1300, 1000}, {1950, 1500}, {640, 480}, {613, 460}, {639, 479}, {500, 400}, {321, 300}}) {
    const SixelSize size = SixelSizeFor(window_width, window_height);
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = DecodeSixel(EncodeSixel(frame, size), width, height);
    ASSERT_EQ(width, size.width);
    ASSERT_EQ(height, size.height);
    const std::vector<uint8_t> expected = PlainlyScaled(frame, size);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(pixels[static_cast<size_t>(y) * width + x], expected[static_cast<size_t>(y) * width + x])
            << window_width << "x" << window_height << " at " << x << "," << y;
  }
}

TEST(GraphicsViewTest, KittyImagesCarryThePictureAsPngInPieces) {
  GraphicsFrame noisy;  // too many colour changes for one piece
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) noisy.SetPixel(x, y, static_cast<uint8_t>((x * 7 + y * 13 + x * y) % 16));
  for (const GraphicsFrame& frame : {SmallKnownFrame(), noisy}) {
    const std::string commands = EncodeKittyImage(frame, 66, 25);
    // The first piece alone is checked for the picture's settings: PNG data, no answers from the
    // terminal, an unmoved cursor and the size in cells.
    ASSERT_EQ(commands.rfind("\033_Ga=T,f=100,q=2,C=1,c=66,r=25,m=", 0), 0u);
    std::string base64;
    size_t at = 0;
    bool last = false;
    int pieces = 0;
    while (at < commands.size()) {
      ASSERT_FALSE(last) << "data after the last piece";
      ASSERT_EQ(commands.compare(at, 3, "\033_G"), 0);
      const size_t data = commands.find(';', at) + 1;
      const size_t end = commands.find("\033\\", data);
      ASSERT_LE(end - data, 4096u);
      // The data starts just after the semicolon, so the four characters before it are the end of
      // the header, where m=0 marks the last piece.
      last = commands.compare(data - 4, 4, "m=0;") == 0;
      base64 += commands.substr(data, end - data);
      at = end + 2;
      ++pieces;
    }
    ASSERT_TRUE(last);
    // Rounded up, so 4097 characters take two pieces: no more are sent than the limit of 4096
    // requires.
    EXPECT_EQ(pieces, static_cast<int>((base64.size() + 4095) / 4096));
    std::string png;
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i + 3 < base64.size(); i += 4) {
      uint32_t v = 0;
      int pad = 0;
      for (int k = 0; k < 4; ++k) {
        const char ch = base64[i + static_cast<size_t>(k)];
        // Four digits gather 24 bits; a padding sign adds six zero bits and is counted, and each
        // one takes a byte off the three written below.
        v = v << 6 | (ch == '=' ? (++pad, 0u) : static_cast<uint32_t>(digits.find(ch)));
      }
      for (int k = 0; k < 3 - pad; ++k) png += static_cast<char>(v >> (16 - 8 * k) & 0xFF);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Set after the header is read, which fills in the file's own format, and before the buffer is
    // sized, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 480u);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const Rgb want = kVgaPalette[frame.Pixel(x, y)];
        // Three bytes a pixel with no gap between rows, as the row stride of 0 asks of libpng.
        const uint8_t* got = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
        ASSERT_TRUE(got[0] == want.r && got[1] == want.g && got[2] == want.b) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace kelvorati
