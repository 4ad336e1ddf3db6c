#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace kelvorati {

// The first line of a printed report: the date as 05.03.1993.
std::string ReportDateLine(const DateTime& today);

// Lines for the 80-column printer, built the way line output places things: each piece goes where
// the line has reached. Finished lines end with carriage return and line feed.
class PrinterLines {
 public:
  static constexpr int kWidth = 80;

  // CP437 text; what does not fit on the line continues at column 1 of the next.
  PrinterLines& Text(std::string_view cp437_bytes);
  // A number in the plain number format; one that would run past column 80 starts a new line.
  PrinterLines& Amount(double value);
  // A number through a format mask, placed like an amount.
  PrinterLines& Mask(double value, std::string_view mask);
  // Continues at column `col`, filling with blanks; a line already past column col − 1 is ended
  // first and the new one filled up to it.
  PrinterLines& Column(int col);
  // Continues at the start of the next 14-column print zone (columns 1, 15, 29, …).
  PrinterLines& Zone();
  // Ends the line, also an empty one.
  PrinterLines& EndLine();

  // The lines finished so far.
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void Number(const std::string& formatted);
  void Pad(int width);

  std::vector<std::string> lines_;
  std::string line_;
};

}  // namespace kelvorati
