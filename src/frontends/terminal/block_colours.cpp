#include "frontends/terminal/block_colours.h"

#include <array>
#include <cstring>

#include "base/cp437.h"
#include "display/graphics_frame.h"

namespace kelvorati {
namespace {

// The curses numbers of the eight named colours in VGA order: black, blue, green, cyan, red,
// magenta, brown (yellow), light grey (white).
constexpr std::array<int, 8> kNamed = {0, 4, 2, 6, 1, 5, 3, 7};

// The levels of the 256-colour palette's 6 × 6 × 6 cube, and of its 24 greys.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
int GreyLevel(int step) {
  return 8 + 10 * step;
}

int Squared(int d) {
  return d * d;
}

int Nearest256(const Rgb& rgb) {
  const auto nearest_level = [](int v) {
    size_t best = 0;
    for (size_t i = 1; i < kCubeLevels.size(); ++i)
      if (Squared(kCubeLevels[i] - v) < Squared(kCubeLevels[best] - v)) best = i;
    return static_cast<int>(best);
  };
  const int r = nearest_level(rgb.r), g = nearest_level(rgb.g), b = nearest_level(rgb.b);
  const int cube = 16 + 36 * r + 6 * g + b;
  const int cube_distance = Squared(kCubeLevels[static_cast<size_t>(r)] - rgb.r) +
                            Squared(kCubeLevels[static_cast<size_t>(g)] - rgb.g) +
                            Squared(kCubeLevels[static_cast<size_t>(b)] - rgb.b);
  int best_grey = 0, grey_distance = -1;
  for (int step = 0; step < 24; ++step) {
    const int level = GreyLevel(step);
    const int distance = Squared(level - rgb.r) + Squared(level - rgb.g) + Squared(level - rgb.b);
    if (grey_distance < 0 || distance < grey_distance) best_grey = step, grey_distance = distance;
  }
  return grey_distance < cube_distance ? 232 + best_grey : cube;
}

}  // namespace

ColourDepth ColourDepthFor(int colours, int pairs, const char* colour_term) {
  // The 24-bit colours go out as commands of their own, past the description's colour pairs.
  if (colour_term && (std::strcmp(colour_term, "truecolor") == 0 || std::strcmp(colour_term, "24bit") == 0))
    return ColourDepth::Direct;
  // Our pairs are numbered after the text screen's 128, one for every two of the sixteen colours.
  if (pairs < 129 + 256) return ColourDepth::Eight;
  if (colours >= 256) return ColourDepth::Palette256;
  return colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
}

int TerminalColour(uint8_t vga, ColourDepth depth) {
  const Rgb& rgb = kVgaPalette[vga & 15];
  switch (depth) {
    case ColourDepth::Direct:
    case ColourDepth::Palette256:
      return Nearest256(rgb);
    case ColourDepth::Sixteen:
      return kNamed[vga & 7] + (vga >= 8 ? 8 : 0);
    case ColourDepth::Eight:
      break;
  }
  return kNamed[vga == 8 ? 7 : (vga & 7)];
}

std::string BlocksIn24BitColour(const BlockPicture& picture) {
  std::string out;
  const auto colour = [&](int ground, uint8_t vga) {
    const Rgb& rgb = kVgaPalette[vga & 15];
    out += std::to_string(ground) + ";2;" + std::to_string(rgb.r) + ";" + std::to_string(rgb.g) + ";" +
           std::to_string(rgb.b);
  };
  for (int row = 0; row < picture.rows; ++row) {
    out += "\033[" + std::to_string(row + 1) + ";1H";
    int fg = -1, bg = -1;
    for (int col = 0; col < picture.cols; ++col) {
      const BlockCell& cell = picture.At(col, row);
      if (cell.foreground != fg || cell.background != bg) {
        out += "\033[";
        colour(38, cell.foreground);
        out += ';';
        colour(48, cell.background);
        out += 'm';
        fg = cell.foreground;
        bg = cell.background;
      }
      cp437::AppendUtf8(out, cell.glyph);
    }
  }
  out += "\033[0m";
  return out;
}

}  // namespace kelvorati
