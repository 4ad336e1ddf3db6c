#pragma once

// What the screens composed in the screen buffer on the title frame's pattern share: cell
// positions, the shading they are made of and the frame's colours.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/colour.h"

namespace kelvorati {
class Screen;

// The screen buffer's position of a cell; rows and columns count from 1.
inline int Pos(int row, int col) { return (row - 1) * 80 + col; }

// `count` cells of the light shade.
inline std::string Shade(int count) { return std::string(static_cast<size_t>(count), '\xB0'); }

// The header box and the key line.
inline constexpr uint8_t kFramePanel = Attribute(Colour::White, Colour::Blue);
// A screen's own title in the header box.
inline constexpr uint8_t kFrameTitle = Attribute(Colour::Yellow, Colour::Blue);
// Beside and under a box.
inline constexpr uint8_t kFrameShadow = Attribute(Colour::DarkGrey, Colour::Black);
// The key letters of the key line, and its Q.
inline constexpr uint8_t kFrameKeyLetter = Attribute(Colour::Yellow, Colour::Blue);
inline constexpr uint8_t kFrameQuitLetter = Attribute(Colour::LightRed, Colour::Blue);

// Columns `from` to `to` of a row in one colour.
struct ColumnRun {
  int from, to;
  uint8_t attribute;
};
void PaintColumns(Screen& s, int row, std::initializer_list<ColumnRun> runs);

}  // namespace kelvorati
