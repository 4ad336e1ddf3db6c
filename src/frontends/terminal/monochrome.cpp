#include "frontends/terminal/monochrome.h"

namespace kelvorati {
namespace {

// Longer than the nine characters of an entry field, shorter than any panel.
constexpr int kLongestField = 16;

int Background(uint16_t cell) {
  return (cell >> 12) & 7;
}
bool IsLight(int background) {
  return (background & 2) != 0;
}
bool IsDark(int background) {
  return background != 0 && !IsLight(background);
}

}  // namespace

std::array<MonochromeMark, TextDisplay::kCells> MonochromeMarks(
    const std::array<uint16_t, TextDisplay::kCells>& cells) {
  std::array<MonochromeMark, TextDisplay::kCells> marks{};
  for (int row = 0; row < TextDisplay::kRows; ++row) {
    const uint16_t* line = &cells[static_cast<size_t>(row) * TextDisplay::kCols];
    MonochromeMark* mark = &marks[static_cast<size_t>(row) * TextDisplay::kCols];
    for (int col = 0; col < TextDisplay::kCols;) {
      const int background = Background(line[col]);
      if (IsLight(background)) mark[col] = MonochromeMark::Reverse;
      if (!IsDark(background)) {
        ++col;
        continue;
      }
      int end = col;
      while (end < TextDisplay::kCols && IsDark(Background(line[end]))) ++end;
      const bool black_before = col > 0 && Background(line[col - 1]) == 0;
      const bool black_after = end < TextDisplay::kCols && Background(line[end]) == 0;
      if (end - col <= kLongestField && black_before && black_after) {
        for (int k = col; k < end; ++k) mark[k] = MonochromeMark::Underline;
      }
      col = end;
    }
  }
  return marks;
}

}  // namespace kelvorati
