// The text screen's glyph file reader: any bytes as CP437.F16, then a screen of every code drawn
// with what was read (or the boxes that stand in for a file that is not a glyph file).
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "fuzz_scratch.h"
#include "frontends/headless/headless_platform.h"
#include "display/text_font.h"
#include "display/vga_renderer.h"
#include "machine/text_font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kelvorati;
  const auto& dir = fuzz::ScratchDirectory("text_font_fuzz");
  fuzz::WriteFile(dir / TextFont::kFileName, data, size);
  std::ostringstream sink;
  HeadlessPlatform platform({}, DateTime{1993, 3, 5, 9, 41, 7}, sink);
  TextDisplay& text = platform.Text();
  for (int row = 1; row <= 25; ++row) {
    text.Locate(row, 1);
    std::string line;
    for (int col = 0; col < 80; ++col) line += static_cast<char>((row * 80 + col) & 0xFF);
    text.Print(line);
  }
  const TextFont font = LoadTextFont(platform);
  const IndexedPicture picture = RenderDisplay(platform.Content(), font, BlinkPhaseAt(size));
  if (picture.colour.size() != static_cast<size_t>(picture.width) * picture.height) __builtin_trap();
  return 0;
}
