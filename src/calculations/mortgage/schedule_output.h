#pragma once

// The frame the three plans (building savings, annuity and equal-instalment repayment) share: the key
// line that offers the plan on the screen or on the printer, the key loop, the print path with the
// report's first lines, the values line of a printed plan, and the paging of the table on the screen.
// A calculation plugs in with its ScheduleSettings; it supplies its screens, forms, rows and totals.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/colour.h"
#include "base/date_time.h"
#include "printing/printer_lines.h"
#include "shell/entry_points.h"

namespace kelvorati {
struct Program;

// A field of the form repeated on the values line, and the printer column (from 1) it starts at.
struct ValuesField {
  int field;
  int col;
};

// A printed plan on its way to the printer. Every line goes out under the error trap: a printer that
// is off or out of paper shows its message in row 23 and the plan goes on with its next line, so a
// plan never stops half-way with the key loop gone. A printer fault (25) restarts the program.
class ScheduleReport {
 public:
  explicit ScheduleReport(Program& program) : program_(program) {}

  // One line and its line end (carriage return, line feed); the text is CP437.
  void Line(std::string_view cp437_text = {});
  // 79 × "─".
  void Rule();
  // The values line of the form's fields (see ValuesLine) and a rule under it.
  void Values(std::initializer_list<ValuesField> fields);
  // Bytes as they are, line ends included; false if they did not go out.
  bool Send(std::string_view cp437_bytes);
  // The plan is complete and goes to the printer as one printout; false if it did not. A spooler
  // refuses a job only when it is handed over: that failure is kept like one of a line, so that
  // its message outlasts the key line.
  bool End();
  // The DOS code of the latest line that did not go out, or 0. The frame shows its message again
  // once the plan is done, where the key line would otherwise hide it.
  int Fault() const { return fault_; }
  // A failure beside the lines themselves (the plan's file), shown again in the same way.
  void RecordFault(int code) { fault_ = code; }
  // A new report on the same way to the printer starts with no fault of the one before.
  void ClearFault() { fault_ = 0; }

 private:
  Program& program_;
  int fault_ = 0;
};

// The values line: each field's text as typed, starting at its column; a field whose column the
// text before has already passed goes to its column on a new line. No line end after the last.
std::string ValuesLine(const Program& program, std::initializer_list<ValuesField> fields);

// The report's first lines: the date (05.03.1993), an empty line, the column header lines and a
// rule. They go out in one piece; false (with the printer's message in row 23) if they did not.
bool StartReport(ScheduleReport& report, const std::vector<std::string>& header_lines, const DateTime& today);

// The contract with a calculation's form: right after the form, true if this plan goes to the
// printer. PrintMode is back at the screen from then on, also when the calculation leaves because
// the form was empty, so no later plan ends up on paper by mistake.
bool TakePrintMode(Program& program);

// "Weiter mit Taste" at (row, col) until a key is pressed, then the table area (rows 16–21, columns
// 2–79) blank and TableRow back at 16. The column header in row 15 stays.
void TurnTablePage(Program& program, int row, int col);

// How a calculation's table pages on the screen.
struct TablePaging {
  int lines_per_page;  // from row 16 on, at most 6
  int prompt_row;      // where TurnTablePage asks for a key
  int prompt_col;
};

// The first table line goes to row 16.
void StartTable(Program& program);

// Writes one table line at row TableRow, column 2, in yellow on black, and turns the page when it
// is full. A line is cut at column 79, so an oversized figure cannot run into the frame or wrap.
void WriteTableRow(Program& program, std::string_view cp437_line, const TablePaging& paging);

// A line beside the table (a plan's summary, a monthly figure) at (row, col) in yellow on black. A
// figure too wide for its mask would run on over the frame at column 80 or wrap into the next row;
// the line then starts as far left as it must to end in column 79, so the whole figure is read.
void WriteBesideTable(Program& program, int row, int col, std::string_view cp437_line);

// What a calculation plugs into the frame.
struct ScheduleSettings {
  EntryPoint self;             // its choice screen, where H comes back to
  std::string printer_prompt;  // CP437, written at row 23, column 2 on D
  Colour prompt_foreground;
  Colour prompt_background;
  std::vector<std::string> report_header;  // CP437 column header lines of the printed plan
  // J, before the report starts; may be empty.
  std::function<void(Program&)> prepare_print;
  // B, and the end of the print path (PrintMode at Printer, the report started): the form, then
  // the plan on the screen or, when TakePrintMode says so, into `report`. Returns where to jump when
  // the calculation leaves (an empty form), or nothing: the frame then shows the key line and
  // polls on. The frame ends the printout, whichever way the plan ended.
  std::function<std::optional<EntryPoint>(Program&, ScheduleReport& report)> form_and_plan;
  // G: where to jump, or nothing to go on polling (after redrawing what it needs, the key line
  // included).
  std::function<std::optional<EntryPoint>(Program&)> chart;
};

// The key line in row 23; afterwards messages come out in blinking light green on black.
void ScheduleKeyLine(Program& program);

// Polls and acts on B, D, J, G, M, Q and H until one of them leaves the calculation. A plan started
// with B or J runs inside the loop and comes back to it with the key line shown again.
EntryPoint ScheduleKeyLoop(Program& program, const ScheduleSettings& settings);

}  // namespace kelvorati
