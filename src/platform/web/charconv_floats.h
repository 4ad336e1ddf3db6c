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
  const char* printf_format = format == chars_format::fixed        ? "%.*f"
                              : format == chars_format::scientific ? "%.*e"
                              : format == chars_format::hex        ? "%.*a"
                                                                   : "%.*g";
  return kelvorati_print_float(first, last, printf_format, precision, value);
}

// The shortest text that reads back as the same value: the fewest significant digits, correctly
// rounded, whose reading gives the value again, which is the text <charconv> chooses. Written in
// scientific form, which every reader of it takes.
template <typename Float, Float (*Parse)(const char*, char**)>
to_chars_result kelvorati_print_shortest(char* first, char* last, Float value) {
  char text[64];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    if (Parse(text, nullptr) == value) break;
  }
  const size_t size = std::char_traits<char>::length(text);
  if (static_cast<ptrdiff_t>(size) > last - first) return {last, errc::value_too_large};
  std::copy(text, text + size, first);
  return {first + size, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
  return kelvorati_print_shortest<float, std::strtof>(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
  return kelvorati_print_shortest<double, std::strtod>(first, last, value);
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
