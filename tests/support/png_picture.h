#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/colour.h"
#include "display/graphics_frame.h"

namespace kelvorati::test_support {

// A PNG file read back as RGB bytes, to look at single pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Rgb At(int x, int y) const {
    const size_t i = 3 * (static_cast<size_t>(y) * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // Whether the pixel is exactly this colour of the VGA palette.
  bool Is(int x, int y, Colour colour) const {
    const Rgb p = At(x, y), c = kVgaPalette[static_cast<size_t>(colour)];
    return p.r == c.r && p.g == c.g && p.b == c.b;
  }
};

inline Picture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("unreadable " + path);
  image.format = PNG_FORMAT_RGB;
  Picture p{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr);
  return p;
}

}  // namespace kelvorati::test_support
