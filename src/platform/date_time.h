#pragma once

#include <cstdint>

namespace kelvorati {

struct DateTime {
  int year = 1993;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Seconds since 1970 for a civil date and time (no time zone), and back.
int64_t ToEpochSeconds(const DateTime& t);
DateTime FromEpochSeconds(int64_t seconds);

// The system's local date and time of day, to the second.
DateTime LocalNow();

}  // namespace kelvorati
