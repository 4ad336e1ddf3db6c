#include "platform/terminal/sixel_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics_frame.h"
#include "platform/terminal/block_picture.h"

namespace kelvorati {
namespace {

constexpr int kW = GraphicsFrame::kWidth;
constexpr int kH = GraphicsFrame::kHeight;

void AppendNumber(std::string& out, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) out += digits[--count];
}

// A run of count equal sixel characters.
void AppendRun(std::string& out, char sixel, int count) {
  if (count >= 4) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

// Colour indices of width × height pixels, each shown factor × factor times.
void EncodeBands(std::string& out, const uint8_t* pixels, int width, int height, int factor) {
  const int out_height = height * factor;
  std::vector<std::array<uint8_t, 16>> bits(static_cast<size_t>(width));
  for (int band = 0; band < out_height; band += 6) {
    for (auto& column : bits) column.fill(0);
    unsigned present = 0;
    // The band's rows, each row of the picture once with the bits of all the rows it makes.
    for (int r = 0; r < 6 && band + r < out_height;) {
      const int source = (band + r) / factor;
      uint8_t mask = 0;
      for (; r < 6 && band + r < out_height && (band + r) / factor == source; ++r) mask |= static_cast<uint8_t>(1u << r);
      const uint8_t* line = pixels + static_cast<size_t>(source) * width;
      for (int x = 0; x < width; ++x) {
        bits[static_cast<size_t>(x)][line[x] & 15] |= mask;
        present |= 1u << (line[x] & 15);
      }
    }
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!(present & (1u << c))) continue;
      if (!first) out += '$';
      first = false;
      out += '#';
      AppendNumber(out, c);
      // Columns with none of this colour at the end of the line are left out.
      int last = width - 1;
      while (last >= 0 && bits[static_cast<size_t>(last)][static_cast<size_t>(c)] == 0) --last;
      for (int x = 0; x <= last;) {
        const uint8_t value = bits[static_cast<size_t>(x)][static_cast<size_t>(c)];
        int run = 1;
        while (x + run <= last && bits[static_cast<size_t>(x + run)][static_cast<size_t>(c)] == value) ++run;
        AppendRun(out, static_cast<char>(63 + value), run * factor);
        x += run;
      }
    }
    if (band + 6 < out_height) out += '-';
  }
}

}  // namespace

SixelSize SixelSizeFor(int window_width, int window_height) {
  const int factor = std::min(window_width / kW, window_height / kH);
  if (factor >= 1) return {kW * factor, kH * factor, factor};
  // The largest 4 : 3 size that fits.
  int width = std::max(1, std::min(window_width, window_height * kW / kH));
  int height = std::max(1, width * kH / kW);
  return {width, height, 0};
}

std::string EncodeSixel(const GraphicsFrame& frame, const SixelSize& size) {
  std::string out;
  out.reserve(64 * 1024);
  // Pixels left at 0 keep their colour (every pixel gets one of ours anyway); square pixels.
  out += "\033P0;1;0q\"1;1;";
  AppendNumber(out, size.width);
  out += ';';
  AppendNumber(out, size.height);
  for (int c = 0; c < 16; ++c) {
    out += '#';
    AppendNumber(out, c);
    out += ";2;";
    const Rgb rgb = kVgaPalette[static_cast<size_t>(c)];
    for (uint8_t part : {rgb.r, rgb.g, rgb.b}) {
      AppendNumber(out, (part * 100 + 127) / 255);
      out += ';';
    }
    out.pop_back();
  }
  if (size.factor >= 1) {
    EncodeBands(out, frame.Pixels().data(), kW, kH, size.factor);
  } else {
    const ReducedPicture reduced = ReducePicture(frame, size.width, size.height);
    EncodeBands(out, reduced.colour.data(), reduced.width, reduced.height, 1);
  }
  out += "\033\\";
  return out;
}

}  // namespace kelvorati
