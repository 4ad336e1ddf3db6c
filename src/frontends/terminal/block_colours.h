#pragma once

#include <cstdint>
#include <string>

#include "frontends/terminal/block_picture.h"

namespace kelvorati {

// How many colours the block picture can use, from what the terminal says of itself.
enum class ColourDepth { Eight, Sixteen, Palette256, Direct };

// colours and pairs as its description gives them (COLORS, COLOR_PAIRS); colour_term the
// COLORTERM variable (null: not set), "truecolor" or "24bit" where it takes 24-bit colours.
ColourDepth ColourDepthFor(int colours, int pairs, const char* colour_term);

// The terminal's colour number for a VGA colour: with 256 colours the nearest of the palette's
// colour cube and grey ramp (a few steps from each VGA colour, where the sixteen named colours
// are whatever the terminal's theme makes them); with sixteen or eight the named colour of the
// same place (dark grey, which would vanish as black among eight, as light grey). Direct colour
// is sent as the VGA colours themselves, by BlocksIn24BitColour.
int TerminalColour(uint8_t vga, ColourDepth depth);

// The picture as the terminal's own commands: each row from its first column, the colours set
// where they change, in the exact VGA colours; the attributes reset at the end.
std::string BlocksIn24BitColour(const BlockPicture& picture);

}  // namespace kelvorati
