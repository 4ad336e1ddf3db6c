/*
 * Reads the system's real-time clock as local calendar time, or as the time left in the current
 * second.
 */
#include "platform/wall_clock.h"

#include <time.h>

namespace kelvorati {
namespace {

WallTime RealTime() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return WallTime{now.tv_sec, now.tv_nsec};
}

}  // namespace

WallClock::WallClock() : source_(RealTime) {}

DateTime WallClock::Now() const {
  const time_t seconds = static_cast<time_t>(source_().seconds);
  struct tm local{};
  localtime_r(&seconds, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// At 250'000'000 ns into a second 750'000'000 remain; on the full second it is a whole second, not
// 0.
int64_t WallClock::NanosecondsToNextSecond() const { return 1'000'000'000 - source_().nanoseconds; }

}  // namespace kelvorati
