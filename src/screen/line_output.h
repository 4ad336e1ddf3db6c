#pragma once

#include <string_view>

#include "display/text_display.h"

namespace kelvorati {

// Cursor to (row, column), colours foreground on background, then the text: the everyday way the
// screens write to the display.
inline void WriteAt(TextDisplay& text, int row, int col, Colour foreground, Colour background, Blink blink,
                    std::string_view cp437_bytes) {
  text.Locate(row, col);
  text.SetColour(foreground, background, blink);
  text.Print(cp437_bytes);
}
inline void WriteAt(TextDisplay& text, int row, int col, Colour foreground, Colour background,
                    std::string_view cp437_bytes) {
  WriteAt(text, row, col, foreground, background, Blink::Off, cp437_bytes);
}

}  // namespace kelvorati
