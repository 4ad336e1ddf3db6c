/*
 * Fills the table of 256 glyphs that the text renderer reads line by line, from file bytes or with
 * plain outlines.
 */
#include "display/text_font.h"

#include <stdexcept>

#include "base/dos_error.h"

namespace kelvorati {

TextFont TextFont::FromFileBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != static_cast<size_t>(kFileSize)) {
    throw std::invalid_argument("a glyph file holds 4096 bytes, not " + std::to_string(bytes.size()));
  }
  TextFont font;
  for (int code = 0; code < 256; ++code) {
    for (int line = 0; line < kGlyphHeight; ++line) {
      font.glyphs_[static_cast<size_t>(code)][static_cast<size_t>(line)] =
          bytes[static_cast<size_t>(code * kGlyphHeight + line)];
    }
  }
  return font;
}

TextFont TextFont::Boxes() {
  TextFont font;
  for (int code = 0; code < 256; ++code) {
    if (code == 0 || code == 32 || code == 255) continue;
    auto& glyph = font.glyphs_[static_cast<size_t>(code)];
    // 0x7E sets pixels 1 to 6 for the edges, 0x42 only pixels 1 and 6 for the sides, so
    // neighbouring boxes keep a gap.
    for (int line = 3; line <= 12; ++line)
      glyph[static_cast<size_t>(line)] = (line == 3 || line == 12) ? 0x7E : 0x42;
  }
  return font;
}

}  // namespace kelvorati
