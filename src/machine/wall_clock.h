#pragma once

#include <cstdint>
#include <functional>

#include "base/date_time.h"

namespace kelvorati {

// A reading of the real-time clock: seconds since 1970 and the nanoseconds into that second.
struct WallTime {
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
};

// The time of a front end that runs in real time. The date and time it shows and the moment it
// wakes up for the next second come from the same clock: timing the wake-up on one clock and
// reading the time from a coarser one left the frame's clock up to a second behind.
class WallClock {
 public:
  using Source = std::function<WallTime()>;

  WallClock();  // the system's real-time clock (CLOCK_REALTIME)
  explicit WallClock(Source source) : source_(std::move(source)) {}

  // The local date and time of a reading.
  DateTime Now() const;
  // Nanoseconds from now to the start of the next second (a whole second at its very start).
  int64_t NanosecondsToNextSecond() const;

 private:
  Source source_;
};

}  // namespace kelvorati
