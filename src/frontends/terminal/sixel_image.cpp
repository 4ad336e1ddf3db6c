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

// The sixels of one band, colour by colour and column by column: bit r of a column's byte stands
// for row r of the band.
class BandBits {
 public:
  explicit BandBits(int width) : width_(width), bits_(static_cast<size_t>(16) * width) {
    for (size_t c = 0; c < 16; ++c) columns_[c] = &bits_[c * static_cast<size_t>(width)];
  }

  // No colour set anywhere, for the next band.
  void Clear() {
    for (unsigned rest = present_; rest != 0; rest &= rest - 1)
      std::memset(&bits_[static_cast<size_t>(__builtin_ctz(rest)) * width_], 0, static_cast<size_t>(width_));
    present_ = 0;
    seen_.fill(0);
  }

  // Sets the rows of `mask` for the pixels of `line`, each in its colour's columns.
  void Mark(const uint8_t* line, uint8_t mask) {
    const uint64_t masks = 0x0101010101010101ull * mask;
    for (int x = 0; x < width_;) {
      // Eight pixels of one colour start a run, found and marked eight at a time; anything
      // else is marked pixel by pixel.
      uint64_t word = 0;
      if (x + 8 <= width_) std::memcpy(&word, line + x, 8);
      if (x + 8 > width_ || word != 0x0101010101010101ull * line[x]) {
        const int stop = std::min(width_, x + 8);
        for (; x < stop; ++x) {
          const unsigned c = line[x] & 15u;
          columns_[c][x] |= mask;
          seen_[c] = 1;
        }
        continue;
      }
      const int end = PlainRunEnd(line, x, width_);
      const unsigned c = line[x] & 15u;
      present_ |= 1u << c;
      uint8_t* column = &bits_[static_cast<size_t>(c) * width_];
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

  // Writes the band colour by colour, each column `factor` times, into room made beforehand;
  // returns the end.
  char* Write(char* at, int factor) {
    for (unsigned c = 0; c < 16; ++c) present_ |= static_cast<unsigned>(seen_[c]) << c;
    Cursor to{at};
    bool first = true;
    for (unsigned rest = present_; rest != 0; rest &= rest - 1) {
      const int c = __builtin_ctz(rest);
      if (!first) to.Put('$');
      first = false;
      to.Put('#');
      to.Number(c);
      const uint8_t* column = &bits_[static_cast<size_t>(c) * width_];
      for (int x = 0; x < width_;) {
        const int end = PlainRunEnd(column, x, width_);
        if (end == width_ && column[x] == 0) break;  // columns without the colour up to the end
        to.Run(static_cast<char>(63 + column[x]), (end - x) * factor);
        x = end;
      }
    }
    return to.at;
  }

 private:
  int width_;
  std::vector<uint8_t> bits_;
  std::array<uint8_t*, 16> columns_{};
  unsigned present_ = 0;            // colours of the runs marked
  std::array<uint8_t, 16> seen_{};  // colours of pixels marked one by one
};

// The rows of the band from out row `band` on, rows alike marked together.
void MarkBand(BandBits& bits, const uint8_t* pixels, int width, int factor, int band, int out_height) {
  for (int r = 0; r < 6 && band + r < out_height;) {
    const uint8_t* line = pixels + static_cast<size_t>((band + r) / factor) * width;
    uint8_t mask = 0;
    for (; r < 6 && band + r < out_height; ++r) {
      const uint8_t* next = pixels + static_cast<size_t>((band + r) / factor) * width;
      if (next != line && std::memcmp(next, line, static_cast<size_t>(width)) != 0) break;
      mask = static_cast<uint8_t>(mask | 1u << r);
    }
    bits.Mark(line, mask);
  }
}

// Colour indices of width × height pixels, each shown factor × factor times. A band's rows that
// are alike (all of them, when the picture is enlarged) are gone through once.
void EncodeBands(std::string& out, const uint8_t* pixels, int width, int height, int factor) {
  const int out_height = height * factor;
  BandBits bits(width);
  // Room for a band: for every colour a run a column at most, each "!", five digits and the
  // character.
  const std::unique_ptr<char[]> room(new char[16 * (8 + 7 * static_cast<size_t>(width)) + 2]);
  size_t previous_length = 0;  // the bytes of the band before, still in the room
  for (int band = 0; band < out_height; band += 6) {
    // A whole band made from rows like those of the whole band before it is that band again.
    if (!(band >= 6 && band + 6 <= out_height && BandRepeats(pixels, width, factor, band))) {
      bits.Clear();
      MarkBand(bits, pixels, width, factor, band, out_height);
      previous_length = static_cast<size_t>(bits.Write(room.get(), factor) - room.get());
    }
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
