#pragma once

#include <array>
#include <cstdint>

#include "display/text_display.h"

namespace kelvorati {

// How the cells of the text display stand out on a terminal without colours.
enum class MonochromeMark : uint8_t {
  Plain,
  Reverse,    // a light background: the menu bar, the light panels and dialogues
  Underline,  // a short run of a dark colour inside black: an entry field
};

// The mark of every cell. Blue, red and magenta backgrounds look like black without colours; a
// run of them no longer than a field, with black on both sides, is an entry field and would
// vanish (an empty one completely), so it is underlined. Wide runs (panels, key lines) stay plain.
std::array<MonochromeMark, TextDisplay::kCells> MonochromeMarks(
    const std::array<uint16_t, TextDisplay::kCells>& cells);

}  // namespace kelvorati
