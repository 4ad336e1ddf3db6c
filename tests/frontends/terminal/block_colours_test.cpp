/*
 * Checks how a terminal without pictures gets its colours. The colour count, pair count and the
 * terminal's own colour word choose a depth, the depth then maps a VGA colour to a terminal colour
 * number, and direct colour bypasses that mapping by writing RGB values into the text.
 */
#include "frontends/terminal/block_colours.h"

#include <gtest/gtest.h>

namespace kelvorati {
namespace {

// The words truecolor and 24bit win over the counts, even at 8 colours; another word such as yes
// leaves the decision to the counts.
TEST(BlockColoursTest, TheDepthIsWhatTheTerminalSaysOfItself) {
  struct Case {
    int colours, pairs;
    const char* colour_term;
    ColourDepth depth;
  } cases[] = {
      {8, 64, nullptr, ColourDepth::Eight},
      {16, 256, nullptr, ColourDepth::Eight},  // too few pairs for ours after the text screen's
      {16, 65536, nullptr, ColourDepth::Sixteen},
      {256, 65536, nullptr, ColourDepth::Palette256},
      {256, 65536, "truecolor", ColourDepth::Direct},
      {8, 64, "24bit", ColourDepth::Direct},
      {256, 65536, "yes", ColourDepth::Palette256},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColourDepthFor(c.colours, c.pairs, c.colour_term), c.depth)
        << c.colours << " " << (c.colour_term ? c.colour_term : "");
}

// Terminals number red and blue the other way round from VGA, so bits 0 and 2 change places: VGA 9
// (1001) becomes 12 (1100).
TEST(BlockColoursTest, EachDepthTakesTheNearestColourItHas) {
  struct Case {
    uint8_t vga;
    int eight, sixteen, palette;
  } cases[] = {
      {0, 0, 0, 16},     // black
      {1, 4, 4, 19},     // blue 0000AA: 0, 0, 175
      {6, 3, 3, 130},    // brown AA5500: 175, 95, 0
      {7, 7, 7, 248},    // light grey AAAAAA: the grey of 168
      {8, 7, 8, 240},    // dark grey 555555: the grey of 88; among eight, light grey
      {9, 4, 12, 63},    // light blue 5555FF: 95, 95, 255
      {15, 7, 15, 231},  // white
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalColour(c.vga, ColourDepth::Eight), c.eight) << int{c.vga};
    EXPECT_EQ(TerminalColour(c.vga, ColourDepth::Sixteen), c.sixteen) << int{c.vga};
    EXPECT_EQ(TerminalColour(c.vga, ColourDepth::Palette256), c.palette) << int{c.vga};
  }
}

// Neighbouring cells of equal colours share one colour sequence, each row starts by placing the
// cursor, and the final reset keeps the last colours from leaking.
TEST(BlockColoursTest, InDirectColourThePictureCarriesTheVgaColoursThemselves) {
  BlockPicture picture;
  picture.cols = 3;
  picture.rows = 2;
  picture.cells = {{U'\u2591', 3, 0}, {U'\u2591', 3, 0},  {U'A', 14, 0},
                   {U' ', 6, 6},      {U'\u2580', 15, 6}, {U' ', 6, 6}};
  EXPECT_EQ(BlocksIn24BitColour(picture),
            "\033[1;1H\033[38;2;0;170;170;48;2;0;0;0m░░\033[38;2;255;255;85;48;2;0;0;0mA"
            "\033[2;1H\033[38;2;170;85;0;48;2;170;85;0m \033[38;2;255;255;255;48;2;170;85;0m▀"
            "\033[38;2;170;85;0;48;2;170;85;0m \033[0m");
}

}  // namespace
}  // namespace kelvorati
