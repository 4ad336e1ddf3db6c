#include "frontends/window/window_platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "frontends/window/square_wave.h"
#include "support/files.h"
#include "support/png_picture.h"
#include "support/recording_printer.h"

namespace kelvorati {
namespace {

using test_support::Picture;
using test_support::ReadPng;

// The text screen's place in the window's picture: a whole factor, centred.
struct TextPlace {
  int scale, left, top;
  explicit TextPlace(const Picture& p)
      : scale(p.width / kTextPictureWidth),
        left((p.width - kTextPictureWidth * scale) / 2),
        top((p.height - kTextPictureHeight * scale) / 2) {}
  // Pixel (x, y) of the 9 × 16 cell at row, col, in window pixels.
  int X(int col, int x) const { return left + ((col - 1) * kCellWidth + x) * scale; }
  int Y(int row, int y) const { return top + ((row - 1) * kCellHeight + y) * scale; }
};

int CellCount(const Picture& p, int row, int col, Colour colour) {
  const TextPlace at(p);
  int n = 0;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) n += p.Is(at.X(col, x), at.Y(row, y), colour);
  return n;
}

// Whole runs of the program in a window of SDL's offscreen video driver, its tones written by the
// disk audio driver to a file, keys and clock from the script as headless.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL's software renderer: the pixels read back are drawn by SDL itself, and no GL driver is
    // loaded whose allocations, left behind when it is unloaded, would fail the leak check.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", Path("audio.raw").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& p : written_) std::filesystem::remove(p);
  }
  std::string Path(const std::string& name) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("window_test_" + std::to_string(::getpid()) + "_" + name))
            .string();
    written_.push_back(path);
    return path;
  }
  // Runs the program on the script until its keys are used up; the window is gone afterwards
  // unless kept.
  void Run(const std::string& keys, bool keep = false) {
    platform_ = std::make_unique<WindowPlatform>(ParseKeyScript(keys), DateTime{1993, 3, 5, 9, 41, 7}, out_);
    platform_->SetPrinter(std::make_unique<test_support::RecordingPrinter>());
    try {
      RunProgram(*platform_);
    } catch (const EndOfInput&) {
    }
    if (!keep) platform_.reset();
  }
  std::vector<int16_t> AudioSamples() {
    const std::string bytes = test_support::Slurp(Path("audio.raw"));
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  std::ostringstream out_;
  std::unique_ptr<WindowPlatform> platform_;
  std::vector<std::string> written_;
};

TEST_F(WindowTest, TheMenuAsTheVgaShowsIt) {
  const std::string menu = Path("menu.png");
  Run("{png " + menu + "}");
  const Picture p = ReadPng(menu);
  const TextPlace at(p);
  ASSERT_GE(at.scale, 1);
  // Around the picture the window is black.
  EXPECT_TRUE(p.Is(0, 0, Colour::Black));
  // The bar on item 1, black on cyan: "*" at column 4 leaves its ninth column in the background.
  EXPECT_TRUE(p.Is(at.X(4, 8), at.Y(12, 8), Colour::Cyan));
  EXPECT_EQ(CellCount(p, 12, 20, Colour::Cyan) + CellCount(p, 12, 20, Colour::Black), 144);
  EXPECT_GT(CellCount(p, 12, 20, Colour::Black), 10);  // the letter of "HAUSKAUF" on it
  // The logo's blocks: white in rows 3 and 4, light grey below; a block's ninth column is the
  // block's, so the letters' strokes have no gaps.
  EXPECT_EQ(CellCount(p, 3, 11, Colour::White), 144);
  EXPECT_EQ(CellCount(p, 6, 11, Colour::LightGrey), 144);
  // A shade is no line-drawing code: its ninth column is background.
  for (int y = 0; y < kCellHeight; ++y) EXPECT_TRUE(p.Is(at.X(1, 8), at.Y(1, y), Colour::Black)) << y;
  EXPECT_GT(CellCount(p, 1, 1, Colour::White), 20);
}

TEST_F(WindowTest, BlinkingCellsInBothPhases) {
  const std::string shown = Path("shown.png"), hidden = Path("hidden.png");
  // Calculation 3 asks in blinking light green in row 23; 250 ms later the text is off.
  Run("3{png " + shown + "}{ms 250}{png " + hidden + "}");
  const Picture on = ReadPng(shown), off = ReadPng(hidden);
  EXPECT_GT(CellCount(on, 23, 4, Colour::LightGreen), 10);  // "Z"
  EXPECT_EQ(CellCount(off, 23, 4, Colour::LightGreen), 0);
  EXPECT_EQ(CellCount(off, 23, 4, Colour::Black), 144);
  EXPECT_EQ(CellCount(on, 2, 30, Colour::Blue), CellCount(off, 2, 30, Colour::Blue));  // the frame stays
}

TEST_F(WindowTest, AChartIsShownPixelForPixel) {
  const std::string chart = Path("chart.png");
  Run("5110000{Enter}7700{Enter}50000{Enter}220000{Enter}5000{Enter}35200{Enter}{Esc}gb{png " + chart + "}",
      true);
  const Picture p = ReadPng(chart);
  const int scale = std::min(p.width / GraphicsFrame::kWidth, p.height / GraphicsFrame::kHeight);
  ASSERT_GE(scale, 1);
  const int left = (p.width - GraphicsFrame::kWidth * scale) / 2,
            top = (p.height - GraphicsFrame::kHeight * scale) / 2;
  const GraphicsFrame& frame = platform_->Graphics();
  int wrong = 0, coloured = 0;
  for (int y = 0; y < GraphicsFrame::kHeight; ++y) {
    for (int x = 0; x < GraphicsFrame::kWidth; ++x) {
      const auto colour = static_cast<Colour>(frame.Pixel(x, y));
      coloured += colour != Colour::Black;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          wrong += !p.Is(left + x * scale + dx, top + y * scale + dy, colour);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(coloured, 10000);  // it is the chart, not an empty frame
}

TEST_F(WindowTest, TheMenusBeepIsATwoKilohertzTone) {
  // Up on the first item beeps: 2000 Hz for one tick.
  Run("{Up}");
  const std::vector<int16_t> samples = AudioSamples();
  int first = -1, last = -1, changes = 0, sign = 0;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[i] == 0) continue;
    if (first < 0) first = i;
    last = i;
    const int s = samples[i] > 0 ? 1 : -1;
    changes += sign != 0 && s != sign;
    sign = s;
  }
  ASSERT_GE(first, 0) << "no tone in " << samples.size() << " samples";
  const double seconds = (last - first + 1) / 48000.0;
  EXPECT_NEAR(changes / 2.0 / seconds, 2000, 40);
  EXPECT_NEAR(seconds, 1 / kTimerTicksPerSecond, 0.002);
}

// A sound device left open keeps SDL's sound thread waking the program that waits for a key.
TEST_F(WindowTest, TheSoundDeviceIsOpenedAtTheFirstTone) {
  Run("", true);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  platform_->Tone(2000, 1);
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(WindowTest, ASoundDeviceThatCannotBeOpenedLeavesNothingRunning) {
  // The sound library starts, but its device (a file in a folder that is not there) fails.
  setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/audio.raw", 1);
  Run("", true);
  platform_->Tone(2000, 1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace kelvorati
