#pragma once

#include <string>

#include <cstdint>

namespace kelvorati {

struct DateTime {
  int year = 1993;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// A moment (seconds since 1970) as the local date and time, and the machine's clock read so.
DateTime LocalDateTime(int64_t epoch_seconds);
DateTime LocalNow();

// Seconds since 1970 for a civil date and time (no time zone), and back.
int64_t ToEpochSeconds(const DateTime& t);
DateTime FromEpochSeconds(int64_t seconds);

// "YYYY-MM-DD HH:MM:SS"; throws std::invalid_argument.
DateTime ParseClock(const std::string& text);

}  // namespace kelvorati
