/*
 * Sizes the picture and the window in whole-number steps, where integer division rounds the factor
 * down. Picture and frame sizes must not be zero, since they are divisors.
 */
#include "frontends/window/window_layout.h"

#include <algorithm>

namespace kelvorati {

PicturePlace PlaceInWindow(int width, int height, int window_width, int window_height) {
  int w = width, h = height;
  // A 720 × 400 picture in 1500 × 1000 gets factor 2: 1440 × 800 at (30, 100).
  const int factor = std::min(window_width / width, window_height / height);
  if (factor >= 1) {
    w = width * factor;
    h = height * factor;
  } else {
    const double shrink =
        std::min(static_cast<double>(window_width) / width, static_cast<double>(window_height) / height);
    w = std::max(1, static_cast<int>(width * shrink));
    h = std::max(1, static_cast<int>(height * shrink));
  }
  return PicturePlace{(window_width - w) / 2, (window_height - h) / 2, w, h};
}

int InitialScale(int frame_width, int frame_height, int desktop_width, int desktop_height) {
  return std::max(1, std::min(desktop_width * 9 / 10 / frame_width, desktop_height * 9 / 10 / frame_height));
}

}  // namespace kelvorati
