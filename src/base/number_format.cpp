#include "base/number_format.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace kelvorati {

namespace {

// Exact decimal digits of |value|: 1100 places hold the full binary expansion of every finite
// double, so nothing is rounded before the mask rounds. <charconv> is used throughout because it
// ignores the locale (the terminal front end takes the user's, which may use a decimal comma).
constexpr int kExactPlaces = 1100;

std::string ExactMagnitude(double value) {
  std::vector<char> buffer(kExactPlaces + 400);
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                              std::chars_format::fixed, kExactPlaces);
  return std::string(buffer.data(), result.ptr);
}

// Rounds the digits of |value| to the given number of decimals, an exact half away from zero.
// Returns the integer digits (without leading zeros, "" when the integer part is 0) and the
// decimal digits.
void RoundMagnitude(double value, int decimals, std::string& integer_digits,
                    std::string& decimal_digits) {
  std::string exact = ExactMagnitude(value);
  std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
  // The first dropped digit decides: 5 followed by anything (including nothing but zeros) is at
  // least half, and halves go away from zero.
  bool round_up = exact[point + 1 + decimals] >= '5';
  if (round_up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') {
      digits[i] = '0';
      --i;
    }
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  std::size_t integer_count = digits.size() - decimals;
  integer_digits = digits.substr(0, integer_count);
  decimal_digits = digits.substr(integer_count);
  std::size_t first = integer_digits.find_first_not_of('0');
  integer_digits = first == std::string::npos ? "" : integer_digits.substr(first);
}

}  // namespace

std::string FormatPlain(double value) {
  if (value == 0) return " 0 ";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                              std::chars_format::general, 16);
  std::string text(buffer, result.ptr);
  std::string exponent;
  if (std::size_t e = text.find('e'); e != std::string::npos) {
    exponent = "E" + text.substr(e + 1);
    text = text.substr(0, e);
  }
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text.size() > 1 && text[0] == '0') text.erase(0, 1);
  return (value < 0 ? "-" : " ") + text + exponent + " ";
}

std::string FormatMask(double value, std::string_view mask) {
  // Stored results are always finite; anything else is shown as too wide rather than misread.
  if (!std::isfinite(value)) return "%" + FormatPlain(value);
  std::size_t begin = mask.find_first_of("#.");
  if (begin == std::string_view::npos) return std::string(mask);
  std::size_t end = mask.find_first_not_of("#.", begin);
  if (end == std::string_view::npos) end = mask.size();
  std::string_view field = mask.substr(begin, end - begin);

  std::size_t point = field.find('.');
  int integer_places = static_cast<int>(point == std::string_view::npos ? field.size() : point);
  int decimals = 0;
  if (point != std::string_view::npos) {
    for (char c : field.substr(point + 1)) decimals += c == '#';
  }
  int width = static_cast<int>(field.size());

  std::string integer_digits;
  std::string decimal_digits;
  RoundMagnitude(value, decimals, integer_digits, decimal_digits);
  bool nonzero = !integer_digits.empty() ||
                 decimal_digits.find_first_not_of('0') != std::string::npos;
  // A value that rounds to zero is shown without a sign.
  std::string sign = value < 0 && nonzero ? "-" : "";
  std::string fraction = point != std::string_view::npos ? "." + decimal_digits : "";

  std::string number;
  if (!integer_digits.empty()) {
    number = sign + integer_digits + fraction;
  } else {
    number = sign + "0" + fraction;
    // Below 1 the leading 0 only stands where the mask has room for it.
    if ((integer_places == 0 || static_cast<int>(number.size()) > width) && !fraction.empty()) {
      number = sign + fraction;
    }
  }

  std::string out(mask.substr(0, begin));
  if (static_cast<int>(number.size()) > width) {
    out += "%" + number;
  } else {
    out += std::string(static_cast<std::size_t>(width) - number.size(), ' ') + number;
  }
  out += mask.substr(end);
  return out;
}

std::string FormatMaskWithin(double value, std::string_view mask, std::size_t room) {
  std::string text = FormatMask(value, mask);
  if (text.size() <= room || !std::isfinite(value)) return text;
  char buffer[32];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 6);
  std::string digits(buffer, result.ptr);
  const std::size_t e = digits.find('e');
  std::string mantissa = digits.substr(0, e);
  mantissa.erase(mantissa.find_last_not_of('0') + 1);
  if (mantissa.back() == '.') mantissa.pop_back();
  return "%" + std::string(value < 0 ? "-" : "") + mantissa + "E" + digits.substr(e + 1);
}

std::string FormatPlainShortest(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  std::from_chars(buffer, result.ptr, shortest);
  return FormatPlain(shortest);
}

double ParseNumber(std::string_view text) {
  // A digit typed behind blanks (End in an empty field) still counts.
  std::size_t start = text.find_first_not_of(' ');
  text.remove_prefix(start == std::string_view::npos ? text.size() : start);
  std::string accepted;
  bool seen_point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      accepted += c;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      accepted += c;
    } else {
      break;
    }
  }
  if (accepted.empty() || accepted == ".") return 0;
  double value = 0;
  // A run of digits too long for a double reads as out of range; the caller's store reports it.
  auto result = std::from_chars(accepted.data(), accepted.data() + accepted.size(), value);
  if (result.ec == std::errc::result_out_of_range) return HUGE_VAL;
  return value;
}

}  // namespace kelvorati
