#include "machine/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace kelvorati {
namespace {

// Waking up for the clock: however far into a second the front end starts, each wake-up lands on
// the start of the next second, and the time read there already shows that second.
TEST(WallClock, EveryWakeUpLandsOnTheNextSecondAndShowsIt) {
  setenv("TZ", "UTC", 1);
  tzset();
  const int64_t start = 731'324'467;  // 1993-03-05 09:41:07 UTC
  for (int64_t into_second : {0LL, 1LL, 300'000'000LL, 999'999'999LL}) {
    WallTime now{start, into_second};
    const WallClock clock([&] { return now; });
    EXPECT_EQ(clock.Now().second, 7) << into_second;
    for (int second = 8; second < 11; ++second) {
      const int64_t wait = clock.NanosecondsToNextSecond();
      EXPECT_GT(wait, 0);
      now.nanoseconds += wait;
      now.seconds += now.nanoseconds / 1'000'000'000;
      now.nanoseconds %= 1'000'000'000;
      EXPECT_EQ(now.nanoseconds, 0) << into_second;
      const DateTime shown = clock.Now();
      EXPECT_EQ(shown.minute * 60 + shown.second, 41 * 60 + second) << into_second;
    }
  }
  const DateTime date = WallClock([&] { return WallTime{start, 5}; }).Now();
  EXPECT_EQ(date.year * 10000 + date.month * 100 + date.day, 19930305);
  EXPECT_EQ(date.hour, 9);
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace kelvorati
