#pragma once

#include <sstream>

#include "display/graphics_frame.h"
#include "frontends/headless/headless_platform.h"

namespace kelvorati::test_support {

// How many pixels of a colour lie in the rectangle x0..x1, y0..y1 (inclusive).
inline int CountColour(const GraphicsFrame& frame, int colour, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) count += frame.Pixel(x, y) == colour;
  return count;
}

// A headless platform in graphics mode without any keys, for drawing tests.
struct GraphicsBench {
  std::ostringstream out;
  HeadlessPlatform platform{{}, DateTime{1993, 3, 5, 9, 41, 7}, out};
  GraphicsBench() { platform.SetVideoMode(Platform::kGraphicsMode); }
  GraphicsFrame& frame() { return platform.Graphics(); }
};

}  // namespace kelvorati::test_support
