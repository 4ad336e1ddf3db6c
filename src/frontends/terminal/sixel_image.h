#pragma once

#include <string>

namespace kelvorati {
class GraphicsFrame;

// How the 640 × 480 picture is sized for a window of width × height pixels: enlarged by the
// largest whole factor that fits, or, in a window smaller than the picture, reduced to the largest
// size of the picture's aspect that fits (every pixel of the frame counting towards one pixel of
// the image, so no one-pixel line is dropped).
struct SixelSize {
  int width = 0;
  int height = 0;
  int factor = 1;  // 0: reduced
};
SixelSize SixelSizeFor(int window_width, int window_height);

// The picture as a sixel image (one device control string) of that size, in the sixteen VGA
// colours.
std::string EncodeSixel(const GraphicsFrame& frame, const SixelSize& size);
}  // namespace kelvorati
