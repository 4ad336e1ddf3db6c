/*
 * Writes the emulated display to PNG files, reads them back and checks pixels in both graphics and
 * text mode. The fixture owns a platform with an empty key script and a list of files that are
 * deleted after each test. Some tests draw on that platform and write the picture directly; others
 * let a key script write the pictures, and then the script has to run before the files are read.
 * Text is judged by counting the pixels of a colour within a cell, mostly against loose limits, so
 * the exact letter shapes do not matter.
 */
#include "frontends/headless/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "frontends/headless/headless_platform.h"
#include "support/headless_run.h"
#include "support/png_picture.h"

namespace kelvorati {
namespace {

using test_support::Picture;
using test_support::ReadPng;

// Pixels of one palette colour in the 9 × 16 cell of a text position.
int CellCount(const Picture& p, int row, int col, int colour) {
  // Rows and columns count from 1: cell 1, 1 covers x 0 to 8 and y 0 to 15, and cell 25, 80 ends
  // at pixel 719, 399. A cell has 9 × 16 = 144 pixels.
  int n = 0;
  for (int y = (row - 1) * 16; y < row * 16; ++y)
    for (int x = (col - 1) * 9; x < col * 9; ++x) n += p.Is(x, y, static_cast<Colour>(colour));
  return n;
}

class PngWriterTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) {
    // The process number keeps test processes running at the same time from overwriting each
    // other's files.
    return (std::filesystem::temp_directory_path() / ("png_writer_test_" + std::to_string(::getpid()) + name))
        .string();
  }
  void TearDown() override {
    // Removing a file that was never written is no error, so paths may be listed in advance.
    for (const auto& p : written_) std::filesystem::remove(p);
  }
  Picture Write(const std::string& name, BlinkPhase phase = {}) {
    // Listed before writing, so that a file left behind by a failed write is deleted too.
    written_.push_back(Path(name));
    WriteDisplayPng(platform_, written_.back(), phase);
    return ReadPng(written_.back());
  }
  // Must stand before platform_, which is constructed with it; members are built in this order and
  // destroyed in reverse.
  std::ostringstream out_;
  HeadlessPlatform platform_{{}, DateTime{1993, 3, 5, 9, 41, 7}, out_};
  std::vector<std::string> written_;
};

TEST_F(PngWriterTest, GraphicsModeIsThePictureInTheVgaPalette) {
  platform_.SetVideoMode(Platform::kGraphicsMode);
  platform_.Graphics().SetPixel(10, 20, 14);
  // The last pixel of the 640 × 480 picture, which would expose a size or row offset that is off
  // by one.
  platform_.Graphics().SetPixel(639, 479, 9);
  const Picture p = Write("g.png");
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 480);
  EXPECT_EQ(p.At(10, 20).r, 0xFF);
  EXPECT_EQ(p.At(10, 20).b, 0x55);
  EXPECT_EQ(p.At(639, 479).b, 0xFF);
  EXPECT_EQ(p.At(11, 20).r, 0);
}

TEST_F(PngWriterTest, TextModeDrawsEachCellInItsColours) {
  TextDisplay& text = platform_.Text();
  // The high byte holds the colours: low four bits for the letter, the next three for the
  // background, the top bit for blinking. 0x1E is yellow (14) on blue (1); 0x9E is the same with
  // blinking.
  text.SetCell(1, 1, 0x1E00 | 'H');
  text.SetCell(2, 5, 0x0C00 | 0xDB);  // full block, light red
  text.SetCell(3, 1, 0x9E00 | 'A');   // blinking, background blue
  text.SetCell(3, 2, 0x0700 | "Ä"_cp[0]);
  text.SetCell(3, 3, 0x0700 | 'A');
  text.SetCell(4, 1, 0x0F00 | 0xC4);  // ─ runs through all nine columns
  const Picture p = Write("t.png");
  ASSERT_EQ(p.width, 720);
  ASSERT_EQ(p.height, 400);
  EXPECT_GT(CellCount(p, 1, 1, 14), 10);
  EXPECT_GT(CellCount(p, 1, 1, 1), 60);
  // The two colours fill the whole cell, so no third one occurs in it.
  EXPECT_EQ(CellCount(p, 1, 1, 14) + CellCount(p, 1, 1, 1), 144);
  EXPECT_EQ(CellCount(p, 2, 5, 12), 144);
  EXPECT_GT(CellCount(p, 3, 1, 14), 10);
  EXPECT_EQ(CellCount(p, 3, 1, 14) + CellCount(p, 3, 1, 1), 144);
  EXPECT_GT(CellCount(p, 3, 2, 7), CellCount(p, 3, 3, 7));  // the umlaut has its dots
  // Nine pixels are a line one pixel high across the full width; with the ninth column left empty
  // there would be 8.
  EXPECT_EQ(CellCount(p, 4, 1, 15), 9);
  EXPECT_EQ(CellCount(p, 25, 80, 0), 144);
  // In the other phase the blinking letter is gone, the rest stays.
  const Picture hidden = Write("t2.png", BlinkPhase{false, true});
  // A hidden letter leaves its background, so the whole cell is blue.
  EXPECT_EQ(CellCount(hidden, 3, 1, 1), 144);
  EXPECT_EQ(CellCount(hidden, 2, 5, 12), 144);
}

// {ms N} moves the picture's blink phase along with the script's clock.
TEST_F(PngWriterTest, ThePictureShowsTheBlinkPhaseOfTheScriptsTime) {
  const std::string shown = Path("shown.png"), hidden = Path("hidden.png"), again = Path("again.png");
  // The script writes these files without going through Write, so they are listed here for
  // deletion.
  written_ = {shown, hidden, again};
  std::ostringstream out;
  HeadlessPlatform platform(ParseKeyScript("{png " + shown + "}{ms 250}{png " + hidden + "}{ms 250}{png " + again + "}"),
                            DateTime{1993, 3, 5, 9, 41, 7}, out);
  // Has to be set before the script runs, since the first picture is taken at once.
  platform.Text().SetCell(5, 5, 0x9A00 | 0xDB);  // a blinking light-green block on blue
  // The script holds commands but no key, so this one call carries them all out and then throws at
  // the end of the input. The pictures exist only after it.
  EXPECT_THROW(platform.WaitForKey(), EndOfInput);
  EXPECT_EQ(CellCount(ReadPng(shown), 5, 5, 10), 144);
  EXPECT_EQ(CellCount(ReadPng(hidden), 5, 5, 1), 144);
  EXPECT_EQ(CellCount(ReadPng(again), 5, 5, 10), 144);
}

TEST_F(PngWriterTest, AnUnwritablePathIsReported) {
  EXPECT_THROW(WriteDisplayPng(platform_, "/nonexistent-dir/x.png"), std::runtime_error);
}

// The whole way: calculation 5's example, G, B and K, each picture written by the key script.
TEST_F(PngWriterTest, ChartsOfTheCostPlanComeOutAsPictures) {
  const std::string bar = Path("bar.png"), pie = Path("pie.png"), screen = Path("screen.png");
  written_ = {bar, pie, screen};
  // The pictures are read right after this, so constructing the run has to play the whole script.
  test_support::HeadlessRun run(
      "5110000{Enter}7700{Enter}50000{Enter}220000{Enter}5000{Enter}35200{Enter}{Esc}g"
      "{png " +
      screen + "}b{png " + bar + "} k{png " + pie + "} m");
  const Picture chart_screen = ReadPng(screen);
  EXPECT_EQ(chart_screen.height, 400);
  // The sum of the first two amounts entered, 110000 + 7700.
  EXPECT_GT(CellCount(chart_screen, 16, 52, 14), 10);  // "117700" in yellow
  const Picture bars = ReadPng(bar);
  // A height of 480 shows that the chart was drawn in graphics mode, where the text cells of
  // CellCount do not apply; the title is therefore counted pixel by pixel in a rectangle.
  ASSERT_EQ(bars.height, 480);
  int yellow_title = 0;
  for (int y = 30; y < 76; ++y)
    for (int x = 81; x < 560; ++x)
      yellow_title += bars.At(x, y).r == 0xFF && bars.At(x, y).g == 0xFF && bars.At(x, y).b == 0x55;
  EXPECT_GT(yellow_title, 500);
  const Picture slices = ReadPng(pie);
  EXPECT_EQ(slices.At(320, 70).g, 0xFF);  // the white rim at twelve o'clock
}

}  // namespace
}  // namespace kelvorati
