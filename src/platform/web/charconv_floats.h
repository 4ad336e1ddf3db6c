#pragma once

// The standard library emscripten ships with Debian 12 has <charconv> for integers only. The
// program converts floating-point numbers with it because it ignores the locale; the page's C
// library always runs in the "C" locale and converts exactly, so these stand in for the missing
// overloads with the same results. Included into every file of the page's build (page.cmake).

#include <cerrno>
#include <charconv>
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
  return kelvorati_print_float(first, last, format == chars_format::fixed ? "%.*f" : "%.*g", precision, value);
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
