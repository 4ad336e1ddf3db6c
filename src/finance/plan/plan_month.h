#pragma once

namespace kelvorati::plan {

// A calendar month as one count (year × 12 + month − 1), so that months add and compare as integers.
struct PlanMonth {
  int index = 0;

  static constexpr PlanMonth Of(int year, int month) { return {year * 12 + month - 1}; }
  constexpr int Year() const { return index / 12; }
  constexpr int Month() const { return index % 12 + 1; }
  constexpr PlanMonth operator+(int months) const { return {index + months}; }
  constexpr int operator-(PlanMonth other) const { return index - other.index; }
  friend constexpr auto operator<=>(PlanMonth, PlanMonth) = default;
};

// The last day of a month, the day its payment is due.
constexpr int LastDayOf(PlanMonth m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = m.Year();
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return m.Month() == 2 && leap ? 29 : kDays[m.Month() - 1];
}

}  // namespace kelvorati::plan
