// The font file the build makes from the Hershey glyphs.
#include <gtest/gtest.h>

#include <string>

#include "charts/frame_probe.h"
#include "charts/graphics_layer.h"
#include "charts/stroke_font.h"
#include "base/cp437.h"

namespace kelvorati {
namespace {

using test_support::CountColour;
using test_support::GraphicsBench;

class TripFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bench_.platform.FindDataFile("TRIP.CHR")) GTEST_SKIP() << "TRIP.CHR was not built";
    layer_.InitGraphics(1);
    int flag = 0;
    font_.LoadStrokeFont("TRIP.CHR", flag);
    ASSERT_EQ(flag, 0);
  }
  // Rows from the first to the last one with a pixel of the text colour.
  std::pair<int, int> InkRows() {
    int top = -1, bottom = -1;
    for (int y = 0; y < 480; ++y) {
      if (CountColour(bench_.frame(), 7, 0, y, 639, y) == 0) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    return {top, bottom};
  }

  GraphicsBench bench_;
  GraphicsLayer layer_{bench_.platform};
  StrokeFont font_{layer_};
};

TEST_F(TripFontTest, EveryCharacterOfTheChartTextsHasAGlyph) {
  ASSERT_TRUE(font_.FontReady());
  EXPECT_EQ(font_.FontName(), "TRIP");
  std::string letters = "ÄÖÜäöüß"_cp;
  for (int c = 33; c <= 126; ++c) letters += static_cast<char>(c);
  font_.SetTextSize(4);
  for (char c : letters) {
    bench_.frame().Clear();
    font_.DrawTextAt(100, 200, std::string(1, c));
    EXPECT_GT(font_.WidthOf(static_cast<uint8_t>(c)), 0) << static_cast<int>(static_cast<uint8_t>(c));
    EXPECT_GT(CountColour(bench_.frame(), 7, 0, 0, 639, 479), 10)
        << static_cast<int>(static_cast<uint8_t>(c));
  }
  EXPECT_GT(font_.WidthOf(' '), 0);
}

TEST_F(TripFontTest, SizesGiveTheirHeightsAndCapitalsSitOnTheBaseline) {
  for (int n : {1, 2, 4}) {
    font_.SetTextSize(n);
    EXPECT_EQ(font_.TextHeight(), 10 * n);
  }
  // Size 4: 40 pixels from the lowest descender to the cap height, three quarters of it capitals.
  font_.SetTextSize(4);
  font_.DrawTextAt(100, 300, "H");
  auto [top, bottom] = InkRows();
  EXPECT_EQ(bottom, 300);
  EXPECT_NEAR(300 - top, 30, 1);
  bench_.frame().Clear();
  font_.DrawTextAt(100, 300, "p");
  EXPECT_NEAR(InkRows().second - 300, 10, 1);
  // The umlaut's dots stand above the capital.
  bench_.frame().Clear();
  font_.DrawTextAt(100, 300, "Ä"_cp);
  EXPECT_LT(InkRows().first, top - 3);
  // The caret is a head without a shaft, high above the baseline.
  bench_.frame().Clear();
  font_.DrawTextAt(100, 300, "^");
  EXPECT_LT(InkRows().second, 300 - 15);
}

}  // namespace
}  // namespace kelvorati
