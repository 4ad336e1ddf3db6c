#pragma once

#include "display/graphics_frame.h"
#include "display/text_display.h"

namespace kelvorati {

// The two video modes the program uses: 80 × 25 colour text and 640 × 480 in 16 colours.
inline constexpr int kTextVideoMode = 3;
inline constexpr int kGraphicsVideoMode = 0x12;

// What a display shows: its mode and the contents of both modes, for whatever draws it.
struct DisplayContent {
  int mode;
  const TextDisplay& text;
  const GraphicsFrame& graphics;
};

}  // namespace kelvorati
