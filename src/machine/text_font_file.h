#pragma once

#include "display/text_font.h"

namespace kelvorati {

class Platform;

// The glyph file found beside the program's other data, or the boxes without it.
TextFont LoadTextFont(const Platform& platform);

}  // namespace kelvorati
