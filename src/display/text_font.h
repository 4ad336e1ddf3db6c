#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvorati {

// The character generator of VGA text mode: an 8 × 16 glyph for each of the 256 CP437 codes, one
// byte per scan line, leftmost pixel in bit 7. Its file, CP437.F16, holds the 256 glyphs one after
// the other (4096 bytes); it is made from GNU Unifont by tools/make_text_font.cpp.
class TextFont {
 public:
  static constexpr int kGlyphHeight = 16;
  static constexpr int kFileSize = 256 * kGlyphHeight;
  static constexpr const char* kFileName = "CP437.F16";

  // The glyphs of a glyph file's content; std::invalid_argument unless it is 4096 bytes long.
  static TextFont FromFileBytes(const std::vector<uint8_t>& bytes);
  // A hollow box for every code that is not blank: what the screens show when the glyph file is
  // missing, so that they stay readable as layout.
  static TextFont Boxes();

  uint8_t Row(uint8_t code, int line) const { return glyphs_[code][static_cast<size_t>(line)]; }

 private:
  std::array<std::array<uint8_t, kGlyphHeight>, 256> glyphs_{};
};

}  // namespace kelvorati
