#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printing/printer_escp.h"

namespace kelvorati {

// A character the print head struck on a cell that already held another one.
struct StruckGlyph {
  int line = 0;
  int column = 0;
  char32_t ch = U' ';
};

// One sheet as it comes out of the printer: line 0 is its top-of-form line, column 0 the left
// margin. Each line holds its cells up to the last one printed on, blanks between.
struct PrintedPage {
  std::vector<std::u32string> lines;
  std::vector<StruckGlyph> overstruck;
};

// The paper of a printer with 80 columns at 10 characters per inch and 6 lines per inch, on sheets
// of 66 lines (11 inches, which leaves an A4 sheet a margin at the top and at the bottom). It moves
// as an ESC/P printer moves it: carriage return and line feed, a form feed ejects the sheet, tabs
// stop every 8 columns, a line longer than 80 columns goes on in the next line, and a skip over the
// perforation (ESC N n, cancelled by ESC O or ESC @) leaves the last n lines of each sheet empty.
// Without that skip the printout runs on to the next sheet after the last line of one.
class PrinterPaper : private EscpListener {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kLinesPerSheet = 66;
  static constexpr int kTabColumns = 8;

  void Feed(std::string_view bytes) { decoder_.Decode(bytes, *this); }
  // The sheets of the printout, the last one ejected as the printer's form feed would; the paper
  // is blank again afterwards. A printout that put nothing on paper is one blank sheet.
  std::vector<PrintedPage> TakePages();

 private:
  void Character(char32_t ch) override;
  void Control(uint8_t code) override;
  void Command(std::string_view sequence) override;

  void LineFeed();
  void Eject();

  EscpTextDecoder decoder_;
  std::vector<PrintedPage> pages_;
  PrintedPage sheet_;
  int line_ = 0;
  int column_ = 0;
  int skip_lines_ = 0;
  // A sheet the paper moved onto by itself, with nothing on it yet, is not ejected by a form feed
  // as a blank sheet of its own: the form feed only finishes the page that ended there.
  bool sheet_used_ = false;
  bool sheet_from_overflow_ = false;
};

}  // namespace kelvorati
