#include "frontends/window/window_layout.h"

#include <gtest/gtest.h>

namespace kelvorati {
namespace {

TEST(WindowLayout, ThePictureIsEnlargedByWholeFactorsAndCentred) {
  struct Case {
    int width, height, window_width, window_height;
    PicturePlace expected;
  };
  const Case cases[] = {
      // The window opens for both modes at the same factor: text has bands above and below,
      // graphics beside.
      {720, 400, 720, 480, {0, 40, 720, 400}},
      {640, 480, 720, 480, {40, 0, 640, 480}},
      {720, 400, 1440, 960, {0, 80, 1440, 800}},
      // A window between two factors keeps the smaller one, centred.
      {720, 400, 1500, 1000, {30, 100, 1440, 800}},
      {640, 480, 2000, 1000, {360, 20, 1280, 960}},
      // Full screen on a wide display: the height decides.
      {640, 480, 1920, 1080, {320, 60, 1280, 960}},
      // Smaller than the picture: shrunk, proportions kept.
      {720, 400, 360, 240, {0, 20, 360, 200}},
      {640, 480, 360, 240, {20, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceInWindow(c.width, c.height, c.window_width, c.window_height), c.expected)
        << c.width << "x" << c.height << " in " << c.window_width << "x" << c.window_height;
  }
}

TEST(WindowLayout, TheWindowOpensAtTheLargestFactorThatLeavesRoomOnTheDesktop) {
  EXPECT_EQ(InitialScale(720, 480, 1024, 768), 1);
  EXPECT_EQ(InitialScale(720, 480, 1920, 1080), 2);
  EXPECT_EQ(InitialScale(720, 480, 3840, 2160), 4);
  EXPECT_EQ(InitialScale(720, 480, 800, 500), 1);  // too small for the frame: still one pixel a pixel
}

}  // namespace
}  // namespace kelvorati
