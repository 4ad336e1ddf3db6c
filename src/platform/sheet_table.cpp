/*
 * Turns one sheet cell into display text, with std::visit choosing the TextOfCell overload for the
 * type the cell holds.
 */
#include "platform/sheet_table.h"

#include <cinttypes>
#include <cstdio>

namespace kelvorati {
namespace {

struct TextOfCell {
  std::string operator()(const std::string& text) const { return text; }
  std::string operator()(const Cents& amount) const {
    // Negating as unsigned stays defined even for the lowest value. The sign is printed separately
    // because -5 has the magnitude 5, whose whole part is 0: "-0.05".
    const std::uint64_t magnitude = amount.value < 0 ? 0 - static_cast<std::uint64_t>(amount.value)
                                                     : static_cast<std::uint64_t>(amount.value);
    char text[32];
    std::snprintf(text, sizeof text, "%s%" PRIu64 ".%02" PRIu64, amount.value < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100);
    return text;
  }
  std::string operator()(const CalendarDay& date) const {
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
  }
  std::string operator()(const WholeNumber& number) const { return std::to_string(number.value); }
};

}  // namespace

std::string CellText(const SheetCell& cell) {
  return std::visit(TextOfCell{}, cell);
}

}  // namespace kelvorati
