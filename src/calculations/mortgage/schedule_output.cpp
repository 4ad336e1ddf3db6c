#include "calculations/mortgage/schedule_output.h"

#include <algorithm>
#include <string>

#include "base/cp437.h"
#include "base/dos_error.h"
#include "screen/line_output.h"
#include "printing/printer_lines.h"
#include "shell/calculation_keys.h"
#include "shell/error_trap.h"
#include "shell/program.h"

namespace kelvorati {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kFirstTableRow = 16;
constexpr int kLastTableRow = 21;
constexpr int kFirstFrameCol = 2;  // the frame's inner columns
constexpr int kLastFrameCol = 79;
constexpr int kTableWidth = 78;  // columns 2–79

std::string RuleText() {
  return std::string(79, '\xC4');
}

// B and the end of J: the calculation's form and plan, then the key line again. A printer message
// left by the plan goes over the key line: it tells that the paper is incomplete.
std::optional<EntryPoint> RunFormAndPlan(Program& program, const ScheduleSettings& settings,
                                         ScheduleReport& report, bool printing) {
  std::optional<EntryPoint> leave;
  try {
    leave = settings.form_and_plan(program, report);
  } catch (const DosError&) {
    // A plan that ends in the trap (an overflow, a printer fault) still hands on what it printed,
    // or the next report would start inside this one.
    if (printing) EndCutPrintout(program);
    throw;
  }
  if (printing) report.End();
  if (leave) return leave;
  ScheduleKeyLine(program);
  if (report.Fault() != 0) ShowIoErrorMessage(program, report.Fault());
  return std::nullopt;
}

std::optional<EntryPoint> RunPrintPath(Program& program, const ScheduleSettings& settings) {
  if (settings.prepare_print) settings.prepare_print(program);
  ScheduleReport report(program);
  // A printer that does not answer leaves its message in row 23 and the loop polling on.
  if (!StartReport(report, settings.report_header, program.platform.Now())) return std::nullopt;
  program.PrintMode = PlanDestination::Printer;
  return RunFormAndPlan(program, settings, report, true);
}

}  // namespace

bool ScheduleReport::Send(std::string_view cp437_bytes) {
  int code = 0;
  const bool sent = TryPrint(program_, [&] {
    try {
      program_.platform.Printer().Write(cp437_bytes);
    } catch (const DosError& error) {
      code = error.code();
      throw;
    }
  });
  if (!sent) fault_ = code;
  return sent;
}

bool ScheduleReport::End() {
  return TryPrint(program_, [&] {
    try {
      EndPrintout(program_);
    } catch (const DosError& error) {
      if (fault_ == 0) fault_ = error.code();
      throw;
    }
  });
}

void ScheduleReport::Line(std::string_view cp437_text) {
  std::string line(cp437_text);
  line += kLineEnd;
  Send(line);
}

void ScheduleReport::Rule() {
  Line(RuleText());
}

void ScheduleReport::Values(std::initializer_list<ValuesField> fields) {
  Line(ValuesLine(program_, fields));
  Rule();
}

bool StartReport(ScheduleReport& report, const std::vector<std::string>& header_lines,
                 const DateTime& today) {
  std::string lines = ReportDateLine(today);
  lines += kLineEnd;
  lines += kLineEnd;
  for (const std::string& header : header_lines) {
    lines += header;
    lines += kLineEnd;
  }
  lines += RuleText();
  lines += kLineEnd;
  return report.Send(lines);
}

std::string ValuesLine(const Program& program, std::initializer_list<ValuesField> fields) {
  std::string line;
  size_t line_start = 0;
  for (const ValuesField& f : fields) {
    const size_t target = static_cast<size_t>(f.col - 1);
    if (line.size() - line_start > target) {
      line += kLineEnd;
      line_start = line.size();
    }
    line.append(target - (line.size() - line_start), ' ');
    line += program.FieldValues[static_cast<size_t>(f.field)];
  }
  return line;
}

bool TakePrintMode(Program& program) {
  const bool printing = program.PrintMode == PlanDestination::Printer;
  program.PrintMode = PlanDestination::Screen;
  return printing;
}

void TurnTablePage(Program& program, int row, int col) {
  TextDisplay& text = program.text();
  WriteAt(text, row, col, Colour::LightBlue, Colour::Black, Blink::On, "Weiter mit Taste");
  // A blocking read of one key: the clock stands still meanwhile.
  program.platform.WaitForKey();
  WriteAt(text, row, col, Colour::Yellow, Colour::Black, std::string(16, ' '));
  StartTable(program);
  for (int r = kFirstTableRow; r <= kLastTableRow; ++r) {
    WriteAt(text, r, 2, Colour::Yellow, Colour::Black, std::string(kTableWidth, ' '));
  }
}

void StartTable(Program& program) {
  program.TableRow = kFirstTableRow;
}

void WriteTableRow(Program& program, std::string_view cp437_line, const TablePaging& paging) {
  WriteAt(program.text(), program.TableRow, 2, Colour::Yellow, Colour::Black,
          cp437_line.substr(0, std::min<size_t>(cp437_line.size(), kTableWidth)));
  ++program.TableRow;
  // Rows past 21 would overwrite the frame, whatever a calculation asks for.
  if (program.TableRow >= kFirstTableRow + paging.lines_per_page || program.TableRow > kLastTableRow) {
    TurnTablePage(program, paging.prompt_row, paging.prompt_col);
  }
}

void WriteBesideTable(Program& program, int row, int col, std::string_view cp437_line) {
  const int overrun = col + static_cast<int>(cp437_line.size()) - 1 - kLastFrameCol;
  const int start = std::max(kFirstFrameCol, col - std::max(0, overrun));
  WriteAt(program.text(), row, start, Colour::Yellow, Colour::Black,
          cp437_line.substr(0, std::min<size_t>(cp437_line.size(), kTableWidth)));
}

void ScheduleKeyLine(Program& program) {
  ShowKeyLine(program, "  Rechnung auf (B)ildschirm oder (D)rucker ?  (G)rafik (M)enü (Q)uitt (H)ilfe "_cp,
              {{18, 'B'}, {36, 'D'}, {49, 'G'}, {58, 'M'}, {65, 'Q', Colour::LightRed}, {73, 'H'}});
}

EntryPoint ScheduleKeyLoop(Program& program, const ScheduleSettings& settings) {
  for (;;) {
    const Key key = program.platform.PollUntilKey();
    std::optional<EntryPoint> next;
    if (key.IsLetter('B')) {
      ScheduleReport unused(program);
      next = RunFormAndPlan(program, settings, unused, false);
    } else if (key.IsLetter('D')) {
      // Only a reminder: nothing is tested, and the form of B replaces the prompt.
      WriteAt(program.text(), 23, 2, settings.prompt_foreground, settings.prompt_background,
              settings.printer_prompt);
      program.text().SetColour(Colour::Yellow, Colour::Black);
    } else if (key.IsLetter('J')) {
      next = RunPrintPath(program, settings);
    } else if (key.IsLetter('G')) {
      next = settings.chart(program);
    } else if (key.IsLetter('M')) {
      next = EntryPoint::MainMenu;
    } else if (key.IsLetter('Q')) {
      next = QuitProgram(program);
    } else if (key.IsLetter('H')) {
      ShowManual(program);
      next = settings.self;
    }
    if (next) return *next;
  }
}

}  // namespace kelvorati
