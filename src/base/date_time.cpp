/*
 * Converts between epoch seconds and calendar dates, and reads a clock setting from text. Only
 * LocalDateTime applies the machine's time zone; the arithmetic pair knows none. ParseClock relies
 * on that pair being exact inverses for real dates, since it sends its input through both and
 * compares.
 */
#include "base/date_time.h"

#include "base/message_catalogue.h"

#include <cstdio>
#include <stdexcept>

#include <ctime>

namespace kelvorati {

DateTime LocalDateTime(int64_t epoch_seconds) {
  const std::time_t moment = static_cast<std::time_t>(epoch_seconds);
  std::tm local{};
  localtime_r(&moment, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DateTime LocalNow() { return LocalDateTime(std::time(nullptr)); }

// Civil-date arithmetic after the well-known days-from-civil algorithm.
int64_t ToEpochSeconds(const DateTime& t) {
  int64_t y = t.year - (t.month <= 2 ? 1 : 0);
  // Division truncates towards zero, so the - 399 makes it round down: year -1 belongs to era -1,
  // not 0.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // Months count from March (0) to February (11), which puts the leap day at the end of the year.
  int64_t mp = (t.month + 9) % 12;
  // For 1 April mp is 1, and 155 / 5 gives day 31 counted from 1 March.
  int64_t doy = (153 * mp + 2) / 5 + t.day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  int64_t days = era * 146097 + doe - 719468;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromEpochSeconds(int64_t seconds) {
  // Rounds down so that rest stays within 0 to 86399: second -1 is day -1 at 23:59:59.
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int64_t rest = seconds - days * 86400;
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime ParseClock(const std::string& text) {
  DateTime t;
  char rest = 0;
  // The final %c must find nothing: text behind the seconds makes the count 7 and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &rest) != 6 ||
      t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.year < 1980 || t.hour < 0 || t.minute < 0 || t.second < 0 ||
      // A day the month does not have (the 31st of April, the 29th of February outside leap
      // years) comes back from the calendar as a day of the next month.
      FromEpochSeconds(ToEpochSeconds(t)) != t) {
    throw std::invalid_argument(Fill(Tr("--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"%1\""), {text}));
  }
  return t;
}

}  // namespace kelvorati
