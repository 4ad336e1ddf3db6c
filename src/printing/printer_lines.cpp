#include "printing/printer_lines.h"

#include <cstdio>

#include "base/number_format.h"

namespace kelvorati {

std::string ReportDateLine(const DateTime& today) {
  char date[16];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", today.day % 100, today.month % 100, today.year % 10000);
  return date;
}

PrinterLines& PrinterLines::Text(std::string_view cp437_bytes) {
  for (char c : cp437_bytes) {
    if (static_cast<int>(line_.size()) == kWidth) EndLine();
    line_ += c;
  }
  return *this;
}

PrinterLines& PrinterLines::Amount(double value) {
  Number(FormatPlain(value));
  return *this;
}

PrinterLines& PrinterLines::Mask(double value, std::string_view mask) {
  Number(FormatMask(value, mask));
  return *this;
}

void PrinterLines::Number(const std::string& formatted) {
  if (!line_.empty() && line_.size() + formatted.size() > static_cast<size_t>(kWidth)) EndLine();
  Text(formatted);
}

PrinterLines& PrinterLines::Column(int col) {
  if (static_cast<int>(line_.size()) > col - 1) EndLine();
  Pad(col - 1);
  return *this;
}

PrinterLines& PrinterLines::Zone() {
  constexpr int kZoneWidth = 14;
  const int next = (static_cast<int>(line_.size()) / kZoneWidth + 1) * kZoneWidth;
  if (next >= kWidth) {
    EndLine();
  } else {
    Pad(next);
  }
  return *this;
}

PrinterLines& PrinterLines::EndLine() {
  lines_.push_back(line_ + "\r\n");
  line_.clear();
  return *this;
}

void PrinterLines::Pad(int width) {
  if (static_cast<int>(line_.size()) < width) line_.append(static_cast<size_t>(width) - line_.size(), ' ');
}

}  // namespace kelvorati
