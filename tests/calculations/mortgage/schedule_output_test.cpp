#include "calculations/calculations.h"
#include "calculations/mortgage/schedule_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/dos_error.h"
#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "shell/title_frame.h"
#include "support/headless_run.h"
#include "support/recording_printer.h"

namespace kelvorati {
namespace {

using test_support::RecordingPrinter;

// The frame driven in-process by a stand-in calculation that records what the frame asked of it.
struct FrameRun {
  std::ostringstream output;
  HeadlessPlatform platform;
  Program program{platform};
  RecordingPrinter* printer = nullptr;
  std::vector<std::string> calls;  // "plan:screen", "plan:printer", "prepare", "chart"
  std::optional<EntryPoint> next;

  explicit FrameRun(const std::string& keys, std::deque<int> faults = {})
      : platform(ParseKeyScript(keys), test_support::kTestClock, output) {
    auto recording = std::make_unique<RecordingPrinter>();
    recording->faults = std::move(faults);
    printer = recording.get();
    platform.SetPrinter(std::move(recording));
  }

  ScheduleSettings Settings() {
    ScheduleSettings s{EntryPoint{AnnuityPlan},
                       "Drucker bereit ?",
                       Colour::LightRed,
                       Colour::Black,
                       {"HEADER ONE", "HEADER TWO"},
                       [this](Program&) { calls.push_back("prepare"); },
                       [this](Program& p, ScheduleReport& report) -> std::optional<EntryPoint> {
                         const bool printing = TakePrintMode(p);
                         calls.push_back(printing ? "plan:printer" : "plan:screen");
                         if (printing) {
                           report.Line("row 1");
                           report.Line("row 2");
                         }
                         return std::nullopt;
                       },
                       [this](Program&) -> std::optional<EntryPoint> {
                         calls.push_back("chart");
                         return std::nullopt;
                       }};
    return s;
  }

  void Loop() {
    const ScheduleSettings settings = Settings();
    try {
      next = ScheduleKeyLoop(program, settings);
    } catch (const EndOfInput&) {
    }
  }

  std::string Row(int row, int from = 1, int to = 80) const {
    return test_support::RowText(platform.Text(), row, from, to);
  }
};

const std::string kReportStart =
    "05.03.1993\r\n\r\nHEADER ONE\r\nHEADER TWO\r\n" + std::string(79, '\xC4') + "\r\n";

TEST(ScheduleKeyLoop, KeysActInEitherCase) {
  struct Case {
    const char* keys;
    std::vector<std::string> calls;
    std::optional<EntryPoint> next;  // nothing: still polling when the keys ran out
  };
  const Case cases[] = {
      {"b", {"plan:screen"}, std::nullopt},
      {"B", {"plan:screen"}, std::nullopt},
      {"j", {"prepare", "plan:printer"}, std::nullopt},
      // D only announces J; a B after it still plans on the screen
      {"dB", {"plan:screen"}, std::nullopt},
      {"dj", {"prepare", "plan:printer"}, std::nullopt},
      // the print mode of one J does not carry over to the next B
      {"jb", {"prepare", "plan:printer", "plan:screen"}, std::nullopt},
      {"g", {"chart"}, std::nullopt},
      {"xyz{F1}{Enter}", {}, std::nullopt},
      {"m", {}, EntryPoint::MainMenu},
      {"Q", {}, EntryPoint::Quit},
  };
  for (const Case& c : cases) {
    FrameRun run(c.keys);
    run.Loop();
    EXPECT_EQ(run.calls, c.calls) << c.keys;
    EXPECT_EQ(run.next, c.next) << c.keys;
    EXPECT_EQ(run.program.PrintMode, PlanDestination::Screen) << c.keys;
  }
}

TEST(ScheduleKeyLoop, PrintPathStartsEachReportWithItsDateAndEndsThePrintout) {
  FrameRun run("jj");
  run.Loop();
  const std::string one = kReportStart + "row 1\r\nrow 2\r\n";
  EXPECT_EQ(run.printer->bytes, one + one);
  EXPECT_EQ(run.printer->flushes, 2);
}

TEST(ScheduleKeyLoop, APlanThatEndsInTheTrapStillEndsItsPrintout) {
  FrameRun run("j");
  ScheduleSettings settings = run.Settings();
  settings.form_and_plan = [](Program& p, ScheduleReport& report) -> std::optional<EntryPoint> {
    TakePrintMode(p);
    report.Line("row 1");
    throw DosError(dos_codes::kOverflow, "overflow");
  };
  EXPECT_THROW(ScheduleKeyLoop(run.program, settings), DosError);
  EXPECT_EQ(run.printer->bytes, kReportStart + "row 1\r\n");
  EXPECT_EQ(run.printer->flushes, 1);
}

TEST(ScheduleKeyLoop, PrinterPromptOfDAndKeyLineAfterAPlan) {
  FrameRun prompt("d");
  prompt.Loop();
  EXPECT_EQ(prompt.Row(23, 2, 17), "Drucker bereit ?");
  EXPECT_EQ(prompt.platform.Text().AttrAt(23, 2), Attribute(Colour::LightRed, Colour::Black));
  EXPECT_TRUE(prompt.printer->bytes.empty());

  FrameRun plan("db");
  plan.Loop();
  EXPECT_EQ(plan.Row(23, 2, 79),
            "  Rechnung auf (B)ildschirm oder (D)rucker ?  (G)rafik (M)enü (Q)uitt (H)ilfe ");
  EXPECT_EQ(plan.platform.Text().AttrAt(23, 65), Attribute(Colour::LightRed, Colour::Blue));
  EXPECT_EQ(plan.platform.Text().AttrAt(23, 73), Attribute(Colour::Yellow, Colour::Blue));
  EXPECT_EQ(plan.platform.Text().AttrAt(23, 74), Attribute(Colour::White, Colour::Blue));
}

TEST(ScheduleKeyLoop, PrinterThatDoesNotAnswer) {
  const std::string off = " Der Drucker ist nicht eingeschaltet  ! - BITTE EINSCHALTEN !!!              ";
  // At the report's first lines: the form is not shown, the message stays and the loop polls on.
  FrameRun at_start("j", {dos_codes::kDeviceTimeout});
  at_start.Loop();
  EXPECT_EQ(at_start.calls, std::vector<std::string>{"prepare"});
  EXPECT_EQ(at_start.Row(23, 2, 78), off);
  EXPECT_EQ(at_start.program.PrintMode, PlanDestination::Screen);

  // At a row of the plan: the other rows still go out, and the message is shown over the key line.
  FrameRun in_plan("j", {0, dos_codes::kDeviceTimeout});
  in_plan.Loop();
  EXPECT_EQ(in_plan.printer->bytes, kReportStart + "row 2\r\n");
  EXPECT_EQ(in_plan.Row(23, 2, 78), off);

  // At the hand-over of the whole plan (a spooler that refuses the job): the message outlasts the
  // key line all the same.
  FrameRun handed_over("j");
  handed_over.printer->flush_fault = dos_codes::kDeviceTimeout;
  handed_over.Loop();
  EXPECT_EQ(handed_over.printer->flushes, 1);
  EXPECT_EQ(handed_over.Row(23, 2, 78), off);
}

TEST(ValuesLine, FieldsStartAtTheirColumnsOrOnTheNextLine) {
  struct Case {
    std::vector<std::string> fields;
    std::string line;
  };
  const Case cases[] = {
      {{"120000", "8.15", "1"}, "        120000        8.15         1"},
      {{"", "", ""}, "                                   "},
      // a text that reaches the next field's column pushes that field to its column on a new line
      {{"123456789012345", "8", "1"}, "        123456789012345\r\n                      8            1"},
      // one that ends just before it leaves the next text right behind it
      {{"12345678901234", "8", "1"}, "        123456789012348            1"},
      {{"1", "12345678901234567890", "1"},
       "        1             12345678901234567890\r\n                                   1"},
  };
  for (const Case& c : cases) {
    FrameRun run("");
    for (size_t k = 0; k < c.fields.size(); ++k) run.program.FieldValues[k + 1] = c.fields[k];
    EXPECT_EQ(ValuesLine(run.program, {{1, 9}, {2, 23}, {3, 36}}), c.line) << c.fields[0];
  }
}

TEST(ReportDateLine, TwoDigitDayAndMonthAndFourDigitYear) {
  EXPECT_EQ(ReportDateLine({1993, 3, 5, 9, 41, 7}), "05.03.1993");
  EXPECT_EQ(ReportDateLine({2026, 12, 22, 0, 0, 0}), "22.12.2026");
}

TEST(TurnTablePage, WaitsForAKeyThenEmptiesTheTableBelowTheHeader) {
  FrameRun run("x{screen}");
  TextDisplay& text = run.platform.Text();
  for (int row = 15; row <= 21; ++row) {
    text.Locate(row, 1);
    text.Print(std::string(80, 'X'));
  }
  run.program.TableRow = 21;
  TurnTablePage(run.program, 14, 50);
  EXPECT_EQ(run.program.TableRow, 16);
  EXPECT_EQ(run.Row(15), std::string(80, 'X'));
  for (int row = 16; row <= 21; ++row) {
    EXPECT_EQ(run.Row(row), "X" + std::string(78, ' ') + "X") << row;
    EXPECT_EQ(text.AttrAt(row, 2), Attribute(Colour::Yellow, Colour::Black));
  }
  EXPECT_EQ(run.Row(14, 50, 65), std::string(16, ' '));
}

// The page prompt reads its key blocking, so the clock is not refreshed while it waits.
TEST(TurnTablePage, TheClockStandsStillWhileThePromptWaits) {
  FrameRun run("{tick 2}x");
  DrawFrameScreen(run.program);
  TurnTablePage(run.program, 14, 50);
  EXPECT_EQ(run.Row(2, 4, 20), "05.03.93         ");
}

TEST(WriteTableRow, PagesAfterItsLinesAndCutsAtColumn79) {
  // The prompt shows after the fifth line; the sixth goes to row 16 of the next page.
  FrameRun run("{screen}k{screen}");
  StartTable(run.program);
  const TablePaging paging{5, 14, 50};
  for (int k = 1; k <= 5; ++k) WriteTableRow(run.program, "line " + std::to_string(k), paging);
  EXPECT_NE(run.output.str().find("Weiter mit Taste"), std::string::npos);
  EXPECT_EQ(run.Row(16, 2, 7), std::string(6, ' '));
  WriteTableRow(run.program, "line 6" + std::string(100, '9'), paging);
  EXPECT_EQ(run.Row(16, 2, 7), "line 6");
  EXPECT_EQ(run.Row(16, 79, 80), "9 ");
  EXPECT_EQ(run.program.TableRow, 17);
}

}  // namespace
}  // namespace kelvorati
