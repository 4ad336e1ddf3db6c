#include "frontends/terminal/monochrome.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::HeadlessRun;

// Which cells of a row carry a mark, as a picture: '.' plain, 'R' reversed, 'U' underlined.
std::string MarksOfRow(const HeadlessRun& run, int row, int from, int to) {
  const auto marks = MonochromeMarks(run.text().Cells());
  std::string picture;
  for (int col = from; col <= to; ++col) {
    switch (marks[static_cast<size_t>(row - 1) * TextDisplay::kCols + col - 1]) {
      case MonochromeMark::Plain:
        picture += '.';
        break;
      case MonochromeMark::Reverse:
        picture += 'R';
        break;
      case MonochromeMark::Underline:
        picture += 'U';
        break;
    }
  }
  return picture;
}

// Without colours the empty fields of a form are still there to be seen, the labels, units and
// the key line stay plain, and the menu's bar stands out from its panel.
TEST(MonochromeMarks, FieldsAreUnderlinedAndTheMenuBarReversed) {
  const HeadlessRun form("9");  // calculation 9: its form, every field empty
  for (int row : {7, 9, 11, 13, 15}) {
    EXPECT_EQ(MarksOfRow(form, row, 29, 42), "..UUUUUUUUU...") << row;
  }
  EXPECT_EQ(MarksOfRow(form, 23, 1, 80), std::string(80, '.'));

  const HeadlessRun menu("");
  EXPECT_EQ(MarksOfRow(menu, 12, 3, 39), "." + std::string(34, 'R') + "..");
  EXPECT_EQ(MarksOfRow(menu, 13, 3, 39), std::string(37, '.'));
}

}  // namespace
}  // namespace kelvorati
