#include "machine/wall_clock.h"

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
  return LocalDateTime(source_().seconds);
}

int64_t WallClock::NanosecondsToNextSecond() const {
  return 1'000'000'000 - source_().nanoseconds;
}

}  // namespace kelvorati
