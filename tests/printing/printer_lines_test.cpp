#include "printing/printer_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvorati {
namespace {

// Adds nothing between the lines, since each one already carries its own CR LF.
std::string Joined(const PrinterLines& out) {
  std::string all;
  for (const std::string& line : out.Lines()) all += line;
  return all;
}

TEST(PrinterLines, PiecesGoWhereTheLineHasReached) {
  struct Case {
    const char* why;
    std::function<void(PrinterLines&)> build;
    std::string printed;
  };
  // Zones are 14 columns wide. " Kunde : " fills nine columns, so five blanks lead to column 15.
  // An amount brings a blank on either side, so 123456 takes eight columns: after 72 it ends
  // exactly in column 80, after 75 it would reach 83 and moves to a new line.
  const Case cases[] = {
      {"a column ahead is filled with blanks",
       [](PrinterLines& p) { p.Text("ab").Column(5).Text("c").EndLine(); }, "ab  c\r\n"},
      {"the column the line has reached is no new line",
       [](PrinterLines& p) { p.Text("abcd").Column(5).Text("e").EndLine(); }, "abcde\r\n"},
      {"a line past column n - 1 goes on at column n of a new one",
       [](PrinterLines& p) { p.Text("abcde").Column(5).Text("f").EndLine(); }, "abcde\r\n    f\r\n"},
      {"zones start at 1, 15, 29, ...",
       [](PrinterLines& p) { p.Text(" Kunde : ").Zone().Text("M").EndLine(); }, " Kunde :      M\r\n"},
      {"a line at a zone's start steps to the next one",
       [](PrinterLines& p) { p.Text(std::string(14, 'x')).Zone().Text("y").EndLine(); },
       std::string(14, 'x') + std::string(14, ' ') + "y\r\n"},
      {"no zone is left after column 71",
       [](PrinterLines& p) { p.Text(std::string(71, 'x')).Zone().Text("y").EndLine(); },
       std::string(71, 'x') + "\r\ny\r\n"},
      {"an amount in the plain format", [](PrinterLines& p) { p.Text("DM").Amount(-2.5).EndLine(); },
       "DM-2.5 \r\n"},
      {"an amount that would pass column 80 starts a new line",
       [](PrinterLines& p) { p.Text(std::string(75, 'x')).Amount(123456).EndLine(); },
       std::string(75, 'x') + "\r\n 123456 \r\n"},
      {"an amount ending in column 80 stays",
       [](PrinterLines& p) { p.Text(std::string(72, 'x')).Amount(123456).EndLine(); },
       std::string(72, 'x') + " 123456 \r\n"},
      {"text too long for the line goes on in the next",
       [](PrinterLines& p) { p.Text(std::string(83, 'x')).EndLine(); }, std::string(80, 'x') + "\r\nxxx\r\n"},
      {"a mask puts the last digit in its last column",
       [](PrinterLines& p) { p.Mask(83.333336f, std::string(68, '#')).EndLine(); },
       std::string(66, ' ') + "83\r\n"},
      {"an empty line", [](PrinterLines& p) { p.EndLine(); }, "\r\n"},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so no column position carries over.
    PrinterLines out;
    c.build(out);
    EXPECT_EQ(Joined(out), c.printed) << c.why;
  }
}

}  // namespace
}  // namespace kelvorati
