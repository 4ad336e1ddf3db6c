#pragma once

// The standard library emscripten ships with Debian 12 has <charconv> for integers only. The
// program converts floating-point numbers with it because it ignores the locale; the page's C
// library always runs in the "C" locale and converts exactly, so these stand in for the missing
// overloads with the same results. Included into every file of the page's build (page.cmake).

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result kelvorati_print_float(char* first, char* last, const char* format, int precision,
                                             double value) {
  const int size = std::snprintf(nullptr, 0, format, precision, value);
  if (size < 0 || size > last - first) return {last, errc::value_too_large};
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, value);
  std::copy(text.begin(), text.begin() + size, first);
  return {first + size, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  const char* style = format == chars_format::fixed        ? "%.*f"
                      : format == chars_format::scientific ? "%.*e"
                      : format == chars_format::hex        ? "%.*a"
                                                           : "%.*g";
  return kelvorati_print_float(first, last, style, precision, value);
}

inline to_chars_result kelvorati_put(char* first, char* last, const std::string& text) {
  if (text.size() > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), errc{}};
}

// The shortest digits that read back as the same value, written fixed or with an exponent,
// whichever is shorter (fixed on a tie).
template <typename Float>
to_chars_result kelvorati_shortest(char* first, char* last, Float value, int most_digits) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return kelvorati_put(first, last, sign + "nan");
  if (std::isinf(value)) return kelvorati_put(first, last, sign + "inf");
  if (value == 0) return kelvorati_put(first, last, sign + "0");
  char scientific[64];
  for (int digits = 1; digits <= most_digits; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, std::fabs(static_cast<double>(value)));
    if (static_cast<Float>(std::strtod(scientific, nullptr)) == std::fabs(value)) break;
  }
  const std::string text(scientific);
  const size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
  digits.erase(std::max<size_t>(1, digits.find_last_not_of('0') + 1));
  const int exponent = std::atoi(text.c_str() + e + 1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  std::string with_exponent = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
                              (exponent < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (digits.size() <= static_cast<size_t>(exponent) + 1) {
    fixed = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    fixed = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
  }
  return kelvorati_put(first, last, sign + (fixed.size() <= with_exponent.size() ? fixed : with_exponent));
}

inline to_chars_result to_chars(char* first, char* last, double value) {
  return kelvorati_shortest(first, last, value, 17);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
  return kelvorati_shortest(first, last, value, 9);
}

template <typename Float, Float (*Parse)(const char*, char**)>
from_chars_result kelvorati_parse_float(const char* first, const char* last, Float& value) {
  // strtod would skip blanks and take a sign, hexadecimal and "inf"; from_chars takes none of them.
  if (first == last || !(*first == '.' || (*first >= '0' && *first <= '9') || *first == '-')) {
    return {first, errc::invalid_argument};
  }
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const Float parsed = Parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return kelvorati_parse_float<double, std::strtod>(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return kelvorati_parse_float<float, std::strtof>(first, last, value);
}

}  // namespace std
