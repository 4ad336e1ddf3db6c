#include "printing/printer_paper.h"

#include <algorithm>

namespace kelvorati {

void PrinterPaper::Character(char32_t ch) {
  if (column_ >= kColumns) LineFeed();
  // A blank moves the head without striking; a struck cell keeps what was printed on it first, and
  // the text of the page reads as that.
  if (ch != U' ') {
    if (sheet_.lines.size() <= static_cast<size_t>(line_)) sheet_.lines.resize(line_ + 1);
    std::u32string& cells = sheet_.lines[line_];
    if (cells.size() <= static_cast<size_t>(column_)) cells.resize(column_ + 1, U' ');
    if (cells[column_] == U' ') {
      cells[column_] = ch;
    } else if (cells[column_] != ch) {
      sheet_.overstruck.push_back({line_, column_, ch});
    }
  }
  ++column_;
  sheet_used_ = true;
}

void PrinterPaper::Control(uint8_t code) {
  switch (code) {
    case '\r':
      column_ = 0;
      break;
    case '\n':
      LineFeed();
      break;
    case '\f':
      if (sheet_used_ || !sheet_from_overflow_) Eject();
      sheet_from_overflow_ = false;
      break;
    case '\t':
      column_ = std::min(kColumns, (column_ / kTabColumns + 1) * kTabColumns);
      sheet_used_ = true;
      break;
    default:
      break;
  }
}

void PrinterPaper::Command(std::string_view sequence) {
  if (sequence.empty()) return;
  switch (sequence[0]) {
    case 'N': {
      // A margin of the whole sheet or more is refused by the printer and changes nothing.
      const int lines = sequence.size() > 1 ? static_cast<uint8_t>(sequence[1]) : 0;
      if (lines > 0 && lines < kLinesPerSheet) skip_lines_ = lines;
      break;
    }
    case 'O':
    case '@':
      skip_lines_ = 0;
      break;
    default:
      break;
  }
}

void PrinterPaper::LineFeed() {
  column_ = 0;
  ++line_;
  sheet_used_ = true;
  if (line_ >= kLinesPerSheet - skip_lines_) {
    Eject();
    sheet_from_overflow_ = true;
  }
}

void PrinterPaper::Eject() {
  pages_.push_back(std::move(sheet_));
  sheet_ = PrintedPage();
  line_ = 0;
  column_ = 0;
  sheet_used_ = false;
}

std::vector<PrintedPage> PrinterPaper::TakePages() {
  if (sheet_used_ || pages_.empty()) Eject();
  std::vector<PrintedPage> pages = std::move(pages_);
  *this = PrinterPaper();
  return pages;
}

}  // namespace kelvorati
