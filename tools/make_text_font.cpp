// Makes the glyph file CP437.F16 of the window front end and the display pictures: for each of
// the 256 CP437 codes the 8 × 16 bitmap that GNU Unifont draws for the code's Unicode character,
// 16 bytes per glyph (one per scan line, leftmost pixel in bit 7), 4096 bytes in all.
//
// Usage: make_text_font UNIFONT.hex OUTPUT.F16
// Unifont's .hex lines read "XXXX:" and the glyph's rows in hexadecimal, 32 digits for a glyph
// 8 pixels wide. A code whose glyph is missing or wider fails the build: the screens would show
// holes.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/cp437.h"

namespace {

constexpr int kRows = 16;
using Glyph = std::array<uint8_t, kRows>;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The narrow glyphs of the characters CP437 needs, by code point.
std::unordered_map<char32_t, Glyph> ReadHex(std::istream& in, const std::unordered_set<char32_t>& wanted) {
  std::unordered_map<char32_t, Glyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const char32_t code_point = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    if (!wanted.count(code_point)) continue;
    const std::string digits = line.substr(colon + 1);
    if (digits.size() != 2 * kRows) continue;  // a wide glyph cannot fill a text cell
    Glyph glyph{};
    bool valid = true;
    for (int row = 0; row < kRows; ++row) {
      const int high = HexDigit(digits[2 * row]), low = HexDigit(digits[2 * row + 1]);
      valid = valid && high >= 0 && low >= 0;
      glyph[row] = static_cast<uint8_t>(high * 16 + low);
    }
    if (valid) glyphs[code_point] = glyph;
  }
  return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_text_font UNIFONT.hex OUTPUT.F16\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_text_font: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::unordered_set<char32_t> wanted;
  for (int code = 0; code < 256; ++code)
    wanted.insert(kelvorati::cp437::ToUnicode(static_cast<uint8_t>(code)));
  const auto glyphs = ReadHex(in, wanted);

  std::string out;
  for (int code = 0; code < 256; ++code) {
    const char32_t code_point = kelvorati::cp437::ToUnicode(static_cast<uint8_t>(code));
    const auto it = glyphs.find(code_point);
    if (it == glyphs.end()) {
      std::fprintf(stderr, "make_text_font: no 8 x 16 glyph for CP437 code %d (U+%04X)\n", code,
                   static_cast<unsigned>(code_point));
      return 1;
    }
    out.append(reinterpret_cast<const char*>(it->second.data()), kRows);
  }
  std::ofstream file(argv[2], std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) {
    std::cerr << "make_text_font: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
