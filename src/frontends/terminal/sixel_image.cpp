#include "frontends/terminal/sixel_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "display/graphics_frame.h"
#include "frontends/terminal/block_picture.h"
#include "frontends/terminal/plain_run.h"

namespace kelvorati {
namespace {

constexpr int kW = GraphicsFrame::kWidth;
constexpr int kH = GraphicsFrame::kHeight;

// Writes n (not negative) in decimal digits from `at` on and returns the end: at most ten of them.
char* WriteNumber(char* at, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

void AppendNumber(std::string& out, int n) {
  char digits[12];
  out.append(digits, WriteNumber(digits, n));
}

// Writes into room made beforehand.
struct Cursor {
  char* at;
  void Put(char ch) { *at++ = ch; }
  void Number(int n) { at = WriteNumber(at, n); }
  // A run of count equal sixel characters.
  void Run(char sixel, int count) {
    if (count >= 4) {
      *at++ = '!';
      Number(count);
      *at++ = sixel;
    } else {  // one to three: the room holds three anyway
      at[0] = at[1] = at[2] = sixel;
      at += count;
    }
  }
};

// Whether the six rows of the band from out row `band` on are, one by one, like those of the band
// before it.
bool BandRepeats(const uint8_t* pixels, int width, int factor, int band) {
  for (int r = 0; r < 6; ++r) {
    const uint8_t* line = pixels + static_cast<size_t>((band + r) / factor) * width;
    const uint8_t* above = pixels + static_cast<size_t>((band - 6 + r) / factor) * width;
    if (line != above && std::memcmp(line, above, static_cast<size_t>(width)) != 0) return false;
  }
  return true;
}

// Colour indices of width × height pixels, each shown factor × factor times. A band's rows that
// are alike (all of them, when the picture is enlarged) are gone through once.
void EncodeBands(std::string& out, const uint8_t* pixels, int width, int height, int factor) {
  const int out_height = height * factor;
  std::vector<uint8_t> bits(static_cast<size_t>(16) * width);  // colour by colour, column by column
  // Room for a band: for every colour a run a column at most, each "!", five digits and the
  // character.
  const std::unique_ptr<char[]> room(new char[16 * (8 + 7 * static_cast<size_t>(width)) + 2]);
  std::array<uint8_t*, 16> columns{};
  for (size_t c = 0; c < 16; ++c) columns[c] = &bits[c * static_cast<size_t>(width)];
  unsigned present = 0;
  size_t previous_length = 0;  // the bytes of the band before, still in the room
  for (int band = 0; band < out_height; band += 6) {
    // A whole band made from rows like those of the whole band before it is that band again.
    if (band >= 6 && band + 6 <= out_height && BandRepeats(pixels, width, factor, band)) {
      out.append(room.get(), previous_length);
      if (band + 6 < out_height) out += '-';
      continue;
    }
    for (unsigned rest = present; rest != 0; rest &= rest - 1)
      std::memset(&bits[static_cast<size_t>(__builtin_ctz(rest)) * width], 0, static_cast<size_t>(width));
    present = 0;
    std::array<uint8_t, 16> seen{};  // colours of pixels marked one by one
    for (int r = 0; r < 6 && band + r < out_height;) {
      const uint8_t* line = pixels + static_cast<size_t>((band + r) / factor) * width;
      uint8_t mask = 0;
      for (; r < 6 && band + r < out_height; ++r) {
        const uint8_t* next = pixels + static_cast<size_t>((band + r) / factor) * width;
        if (next != line && std::memcmp(next, line, static_cast<size_t>(width)) != 0) break;
        mask = static_cast<uint8_t>(mask | 1u << r);
      }
      const uint64_t masks = 0x0101010101010101ull * mask;
      for (int x = 0; x < width;) {
        // Eight pixels of one colour start a run, found and marked eight at a time; anything
        // else is marked pixel by pixel.
        uint64_t word = 0;
        if (x + 8 <= width) std::memcpy(&word, line + x, 8);
        if (x + 8 > width || word != 0x0101010101010101ull * line[x]) {
          const int stop = std::min(width, x + 8);
          for (; x < stop; ++x) {
            const unsigned c = line[x] & 15u;
            columns[c][x] |= mask;
            seen[c] = 1;
          }
          continue;
        }
        const int end = PlainRunEnd(line, x, width);
        const unsigned c = line[x] & 15u;
        present |= 1u << c;
        uint8_t* column = &bits[static_cast<size_t>(c) * width];
        int i = x;
        for (; i + 8 <= end; i += 8) {
          std::memcpy(&word, column + i, 8);
          word |= masks;
          std::memcpy(column + i, &word, 8);
        }
        for (; i < end; ++i) column[i] = static_cast<uint8_t>(column[i] | mask);
        x = end;
      }
    }
    for (unsigned c = 0; c < 16; ++c) present |= static_cast<unsigned>(seen[c]) << c;
    Cursor to{room.get()};
    bool first = true;
    for (unsigned rest = present; rest != 0; rest &= rest - 1) {
      const int c = __builtin_ctz(rest);
      if (!first) to.Put('$');
      first = false;
      to.Put('#');
      to.Number(c);
      const uint8_t* column = &bits[static_cast<size_t>(c) * width];
      for (int x = 0; x < width;) {
        const int end = PlainRunEnd(column, x, width);
        if (end == width && column[x] == 0) break;  // columns without the colour up to the end
        to.Run(static_cast<char>(63 + column[x]), (end - x) * factor);
        x = end;
      }
    }
    previous_length = static_cast<size_t>(to.at - room.get());
    out.append(room.get(), previous_length);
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
