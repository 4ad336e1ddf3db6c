#pragma once

#include <string>
#include <vector>

namespace kelvorati::test_support {

// Key presses that fill the shared entry form field by field and leave it with Esc.
inline std::string FormKeys(const std::vector<const char*>& values) {
  std::string keys;
  bool first = true;
  for (const char* value : values) {
    if (!first) keys += "{Enter}";
    keys += value;
    first = false;
  }
  return keys + "{Esc}";
}

}  // namespace kelvorati::test_support

#include "support/headless_run.h"

namespace kelvorati::test_support {

// The cells of a row from `col` on, as many as `expected` has characters, so a comparison reads
// like the screen: EXPECT_EQ(TextAt(run, 7, 3, label), label).
inline std::string TextAt(const HeadlessRun& run, int row, int col, const std::string& expected) {
  int width = 0;
  for (unsigned char c : expected) width += (c & 0xC0) != 0x80;
  return run.Row(row, col, col + width - 1);
}

}  // namespace kelvorati::test_support
