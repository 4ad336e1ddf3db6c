#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

// Remembers what row 11 held each time the program pushed the display out to the terminal: the
// only moments a user can see the indicator, which is gone again by the next screen dump.
class RefreshRecorder : public HeadlessPlatform {
 public:
  RefreshRecorder(const std::string& keys, std::ostream& out)
      : HeadlessPlatform(ParseKeyScript(keys), test_support::kTestClock, out) {}

  void Refresh() override {
    std::string row;
    for (int col = 50; col <= 74; ++col) row += static_cast<char>(Text().CharAt(11, col));
    rows.push_back(row);
  }

  bool IndicatorShown() const {
    for (const std::string& row : rows) {
      if (row == "Der Computer rechnet.....") return true;
    }
    return false;
  }

  std::vector<std::string> rows;
};

struct IndicatorCase {
  const char* keys;
  bool shown;
};

// The indicator goes out before a loop that runs, and never flashes up for inputs refused before
// their first period.
TEST(ComputingIndicator, ShownForThePeriodLoopOnly) {
  const IndicatorCase cases[] = {
      {"9100000{Enter}8{Enter}1{Enter}12{Enter}10{Esc}", true},
      {"9100000{Enter}8{Enter}1{Enter}{Enter}10{Esc}", false},                   // no payments
      {"9100000{Enter}8{Enter}1{Enter}999999999{Enter}999999999{Esc}", false},  // too many periods
      {"0100000{Enter}8{Enter}1{Enter}12{Esc}", true},
      {"0100000{Enter}8{Enter}1{Enter}{Esc}", false},   // no payments
      {"0100000{Enter}8{Enter}{Enter}12{Esc}", false},  // no repayment
      // only the loop finds that it cannot end in time
      {"0100000{Enter}{Enter}.00001{Enter}12{Esc}", true},
  };
  for (const IndicatorCase& c : cases) {
    std::ostringstream out;
    RefreshRecorder platform(c.keys, out);
    try {
      RunProgram(platform);
    } catch (const EndOfInput&) {
    }
    EXPECT_EQ(platform.IndicatorShown(), c.shown) << c.keys;
  }
}

}  // namespace
}  // namespace kelvorati
