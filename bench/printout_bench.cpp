// How long a printout takes to become PDF pages: the sheets of the printer filled from the bytes
// the program sends, and the pages drawn with cairo, for printouts of one, four and sixteen sheets
// of full 80-column lines. Prints milliseconds per printout and per sheet, and the file's size.
#include <chrono>
#include <cstdio>
#include <string>

#include "base/date_time.h"
#include "printing/printer_paper.h"
#include "printing/sinks/pdf/pdf_pages.h"

namespace kelvorati {
namespace {

// A plan-like printout: lines of figures and box characters, a form feed after every sheet.
std::string Printout(int sheets) {
  std::string bytes;
  for (int sheet = 0; sheet < sheets; ++sheet) {
    for (int line = 0; line < 60; ++line) {
      char text[96];
      std::snprintf(text, sizeof text, "%4d %11.2f %11.2f %11.2f %11.2f %11.2f %11.2f \xb3\xc4\xc4\r\n",
                    1992 + line, 120000.0 - line * 977.5, 9780.0 - line * 31.25, 1200.0 + line * 97.8, 10980.0,
                    915.0, 118800.0 - line * 1033.3);
      bytes += text;
    }
    bytes += '\f';
  }
  return bytes;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace
}  // namespace kelvorati

int main() {
  using namespace kelvorati;
  const DateTime when{1993, 3, 5, 9, 41, 7};
  // The font is looked up once per run; the first printout pays for it.
  const auto first_start = std::chrono::steady_clock::now();
  {
    PrinterPaper paper;
    paper.Feed(Printout(1));
    RenderPrintoutPdf(paper.TakePages(), when);
  }
  std::printf("first printout of the run (font lookup): %.1f ms\n",
              Milliseconds(std::chrono::steady_clock::now() - first_start));
  for (int sheets : {1, 4, 16}) {
    const std::string bytes = Printout(sheets);
    constexpr int kRounds = 10;
    size_t size = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
      PrinterPaper paper;
      paper.Feed(bytes);
      size = RenderPrintoutPdf(paper.TakePages(), when).size();
    }
    const double each = Milliseconds(std::chrono::steady_clock::now() - start) / kRounds;
    std::printf("%2d sheets: %7.2f ms a printout, %5.2f ms a sheet, %7zu bytes of PDF\n", sheets, each,
                each / sheets, size);
  }
  return 0;
}
