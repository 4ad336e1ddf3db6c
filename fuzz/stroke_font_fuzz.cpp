// The chart font reader: any bytes as a font file, loaded and then drawn with every character
// code at a few sizes, justifications and a scale out of all proportion.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "charts/graphics_layer.h"
#include "charts/stroke_font.h"
#include "frontends/headless/headless_platform.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kelvorati;
  const auto& dir = fuzz::ScratchDirectory("stroke_font_fuzz");
  fuzz::WriteFile(dir / "FUZZ.CHR", data, size);
  std::ostringstream sink;
  HeadlessPlatform platform({}, DateTime{1993, 3, 5, 9, 41, 7}, sink);
  platform.SetVideoMode(Platform::kGraphicsMode);
  GraphicsLayer layer(platform);
  layer.InitGraphics(1);
  StrokeFont font(layer);
  std::string every_code;
  for (int c = 0; c < 256; ++c) every_code += static_cast<char>(c);
  for (int flag : {0, 1}) {
    font.LoadStrokeFont("FUZZ.CHR", flag);
    for (int size : {1, 4, 16}) {
      font.SetTextSize(size);
      font.SetTextJustify(size % 3);
      font.DrawTextAt(320, 240, every_code);
    }
    font.SetTextScale(1e30f, -1e30f);
    font.DrawTextAt(0, 100, every_code);
  }
  return 0;
}
