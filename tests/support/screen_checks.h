#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "display/text_display.h"

namespace kelvorati::test_support {

// A row of the display as UTF-8, columns from..to (1-based, inclusive).
inline std::string RowText(const TextDisplay& text, int row, int from = 1, int to = 80) {
  std::string bytes;
  for (int col = from; col <= to; ++col) bytes += static_cast<char>(text.CharAt(row, col));
  return cp437::ToUtf8(bytes);
}

// The menu is showing: its first item stands in its row as the menu loop writes it.
inline constexpr std::string_view kMenuFirstItem = "*<1> HAUSKAUF ODER MIETE ?        ";
template <typename Run>
bool AtMainMenu(const Run& run) {
  return run.Row(12, 4, 37) == kMenuFirstItem;
}

// One attribute over the columns from..to of a row.
struct AttributeRun {
  int row, from, to;
  uint8_t attribute;
};
// Every cell of every run has the run's attribute.
inline void ExpectAttributeRuns(const TextDisplay& text, std::initializer_list<AttributeRun> runs) {
  for (const AttributeRun& run : runs) {
    for (int col = run.from; col <= run.to; ++col) {
      EXPECT_EQ(text.AttrAt(run.row, col), run.attribute) << "row " << run.row << ", column " << col;
    }
  }
}

}  // namespace kelvorati::test_support
