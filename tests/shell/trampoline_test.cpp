/*
 * Drives the whole program through a long key script and samples the address of a local variable
 * at each key poll; a call chain that deepened with every round trip would widen the range between
 * lowest and highest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "calculations/calculations.h"
#include "app/run_program.h"
#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

// Notes how deep the stack is each time the program asks for a key.
class StackWatchingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  std::optional<Key> PollKey() override {
    char marker = 0;
    auto here = reinterpret_cast<uintptr_t>(&marker);
    lowest = std::min(lowest, here);
    highest = std::max(highest, here);
    return HeadlessPlatform::PollKey();
  }
  // The bounds start at opposite extremes, so the first poll replaces both.
  uintptr_t lowest = UINTPTR_MAX;
  uintptr_t highest = 0;
};

TEST(Trampoline, AThousandRoundTripsToACalculationDoNotGrowTheStack) {
  std::string keys;
  for (int i = 0; i < 1000; ++i) keys += "7M";
  std::ostringstream out;
  StackWatchingPlatform platform(ParseKeyScript(keys), test_support::kTestClock, out);
  try {
    RunProgram(platform);
  } catch (const EndOfInput&) {
  }
  EXPECT_TRUE(platform.ScriptUsedUp());
  // 65536 bytes over 1000 trips is about 65 a trip.
  EXPECT_LT(platform.highest - platform.lowest, 64u * 1024u);
}

}  // namespace
}  // namespace kelvorati
