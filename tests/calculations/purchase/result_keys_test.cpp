/*
 * Runs purchase calculations from the main menu to their result screens with scripted keys, then
 * presses keys there and judges the outcome by the characters and attributes left on the text
 * screen. The tests share one table of key scripts and screen positions, so a change to a form's
 * fields or layout has to be followed there. Each script runs in a fresh headless program, so no
 * state passes between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculations/purchase/purchase_form.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::FormKeys;
using test_support::HeadlessRun;
using test_support::TextAt;

struct Calculation {
  std::string start;  // keys from the menu to the result screen
  const char* title;  // row 3 from column 12 once the form is shown again
  const char* first_label;  // row 7 from column 3
  int result_row, result_col, result_width;
};

const Calculation kCalculations[] = {
    {"1" + FormKeys({"1000", "300000", "8", "60000"}), " <1> Mieten", "Derzeitiger", 20, 60, 11},
    {"3n" + FormKeys({"200000", "10", "3", "2", "2", "3", "1"}), " <3> WERTER", " Ehemalige", 20, 64, 9},
    {"5" + FormKeys({"110000", "7700", "50000", "220000", "5000", "35200"}), "          <5", "==>Kaufpre", 20, 40, 8},
};

TEST(PurchaseResultKeys, NewCalculationAndHelpStartAfresh) {
  for (const Calculation& calc : kCalculations) {
    for (const char* key : {"n", "N", "h{Esc}", "H{Esc}"}) {
      // Calculation 3 starts again at its text offer; answer it.
      std::string keys = calc.start + key + (calc.start[0] == '3' ? "n" : "") + "{screen}";
      HeadlessRun run(keys);
      SCOPED_TRACE(keys);
      std::string title = calc.title;
      // Row takes its last column inclusively, so a text of n characters from column 12 ends at
      // column 11 + n.
      EXPECT_EQ(run.Row(3, 12, 11 + static_cast<int>(title.size())), title);
      std::string label = calc.first_label;
      EXPECT_EQ(run.Row(7, 3, 2 + static_cast<int>(label.size())), label);
      std::string result = run.Row(calc.result_row, calc.result_col, calc.result_col + calc.result_width - 1);
      EXPECT_EQ(result, std::string(calc.result_width, ' '));  // no old result
    }
  }
}

TEST(PurchaseResultKeys, MenuQuitAndIgnoredKeys) {
  for (const Calculation& calc : kCalculations) {
    SCOPED_TRACE(calc.start);
    for (const char* key : {"m", "M"}) {
      HeadlessRun run(calc.start + key);
      EXPECT_TRUE(test_support::AtMainMenu(run));
    }
    for (const char* key : {"q", "Q"}) {
      HeadlessRun run(calc.start + key + "1");  // the program has ended: the 1 stays unread
      EXPECT_FALSE(run.platform->ScriptUsedUp());
      EXPECT_EQ(run.Row(12), std::string(80, ' '));
    }
    // None of these four keys may leave the result screen, so the help entry of its key line must
    // still stand on row 23.
    HeadlessRun ignored(calc.start + "x7{Enter}{Esc}");
    EXPECT_EQ(TextAt(ignored, 23, 3, "(H)ILFE"), "(H)ILFE");
  }
}

TEST(PurchaseResultKeys, GSaysNotChartableInCalculationsOneAndThree) {
  for (const Calculation& calc : {kCalculations[0], kCalculations[1]}) {
    HeadlessRun run(calc.start + "g");
    EXPECT_EQ(run.Row(21, 5, 46), "Zahlen sind nicht grafisch darstellbar !!!") << calc.start;
    EXPECT_EQ(run.Attr(21, 5), 0x8A);
    EXPECT_EQ(run.Attr(21, 78), 0x8A);  // 32 blanks after the words
    EXPECT_EQ(TextAt(run, 21, 47, std::string(32, ' ')), std::string(32, ' '));
    // The m after G must still reach the menu, which shows that the message does not end the key
    // loop.
    HeadlessRun still_polling(calc.start + "Gm");
    EXPECT_TRUE(test_support::AtMainMenu(still_polling));
  }
}

}  // namespace
}  // namespace kelvorati
