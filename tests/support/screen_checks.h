#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/text_display.h"

namespace kelvorati::test_support {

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
