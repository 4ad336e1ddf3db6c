#pragma once

#include <string>

#include "display/text_display.h"

namespace kelvorati {

// The display as text: a line "--- screen", then 25 lines of 80 characters (CP437 shown as
// Unicode); and the attributes as a line "--- attrs", then 25 lines of 160 hexadecimal digits.
std::string ScreenDump(const TextDisplay& text);
std::string AttrsDump(const TextDisplay& text);

}  // namespace kelvorati
