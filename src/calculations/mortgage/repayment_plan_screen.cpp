#include "calculations/mortgage/repayment_plan_screen.h"

#include <string>

#include "finance/arithmetic.h"
#include "calculations/mortgage/mortgage_form.h"
#include "calculations/mortgage/plan_csv.h"
#include "calculations/mortgage/schedule_output.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "shell/chart_screen.h"
#include "shell/entry_form.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

constexpr std::string_view kAmountMask = "#########.##";
constexpr TablePaging kPaging{5, 14, 50};

void WriteChoiceText(TextDisplay& text, int row, std::string_view utf8) {
  WriteAt(text, row, 20, Colour::Yellow, Colour::Black, cp437::FromUtf8(utf8));
}

void ShowChoiceScreen(Program& program, const RepaymentPlanKind& kind) {
  program.screen.StartClock();
  DrawFrameScreen(program);
  TextDisplay& text = program.text();
  WriteAt(text, 3, kind.choice_title_col, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kind.calculation.title));
  for (int k = 0; k < 5; ++k) WriteChoiceText(text, 7 + k, kind.introduction[static_cast<size_t>(k)]);
  WriteChoiceText(text, 13, "Bitte wählen Sie hierzu den im Klammern gesetzten");
  WriteChoiceText(text, 14, "Buchstaben: (B)ildschirm oder (D)rucker.");
  WriteAt(text, 14, 33, Colour::LightRed, Colour::Black, "B");
  WriteAt(text, 14, 51, Colour::LightRed, Colour::Black, "D");
  WriteChoiceText(text, 16, "Beispiele finden Sie in der All. Proframminfo");
  WriteChoiceText(text, 17, "des Hauptmenüs ( Taste I ).");
}

void ShowForm(Program& program, const RepaymentPlanKind& kind) {
  DrawFrameScreen(program);
  WriteAt(program.text(), 3, kind.form_title_col, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kind.calculation.title));
  RunEntryFormWith(program,
                   {kMortgageField,
                    kInterestRateField,
                    {"Jahrestilgungssatz        : ", " %"},
                    {"Ab Jahr                   : ", " Jahr"}},
                   kEntryFormHint);
}

// The year and the six amounts of a row, the same on the screen and on paper: 78 characters for a
// four-digit year.
std::string RowText(const PlanRow& row) {
  std::string line = FormatPlain(row.year);
  for (double amount : {static_cast<double>(row.debt), row.interest, row.repayment, row.annuity,
                        row.monthlyRate, row.remainingDebt}) {
    line += FormatMask(amount, kAmountMask);
  }
  return line;
}

// The plan of the terms typed, or its refusal in row 21. The mortgage is the chart's from now on.
RepaymentPlan StartPlan(Program& program, const RepaymentPlanKind& kind, const PlanTerms& terms) {
  RepaymentPlan plan = ComputeOrRefuse(program, CheckPlanTerms(terms), [&] { return kind.compute(terms); });
  if (plan.outcome == PeriodOutcome::kDone) program.LastMortgageAmount = terms.mortgage;
  return plan;
}

// The plan also as a file for a spreadsheet, when the run keeps plans.
void ExportRepaymentPlan(Program& program, const RepaymentPlanKind& kind, ScheduleReport& report,
                         const RepaymentPlan& plan) {
  ExportPlan(program, report, RepaymentPlanTable(kind.calculation.key - '0', plan));
}

std::optional<EntryPoint> ScreenPlan(Program& program, const RepaymentPlanKind& kind, ScheduleReport& report) {
  TextDisplay& text = program.text();
  WriteAt(text, 15, 2, Colour::Black, Colour::Brown,
          " JAHR    HYPOTHEK      ZINSEN    TILGUNG     ANNUITÄT  MONATL.RATE  RESTSCHULD"_cp);
  text.SetColour(Colour::Yellow, Colour::Black);
  const PlanTerms terms = ReadPlanTerms(program);
  if (terms.mortgage == 0) return EntryPoint::MainMenu;
  const RepaymentPlan plan = StartPlan(program, kind, terms);
  if (plan.outcome != PeriodOutcome::kDone) return std::nullopt;

  StartTable(program);
  for (const PlanRow& row : plan.rows) WriteTableRow(program, RowText(row), kPaging);
  program.LastInterestTotal = plan.interestTotal;

  WriteBesideTable(program, 7, 50, "LAUFZEIT BEGINN : JAHR  " + FormatPlain(plan.startYear));
  WriteBesideTable(program, 9, 50, "LAUFZEIT ENDE   : JAHR  " + FormatPlain(plan.EndYear()));
  WriteBesideTable(program, 11, 50, "GEZAHLTE ZINSEN");
  WriteBesideTable(program, 12, 50, "SUMME IN DM     :" + FormatMask(program.LastInterestTotal, kAmountMask));
  ExportRepaymentPlan(program, kind, report, plan);
  return std::nullopt;
}

// The form screen stays on the display while the plan goes to the printer.
std::optional<EntryPoint> PrintedPlan(Program& program, const RepaymentPlanKind& kind,
                                      ScheduleReport& report) {
  report.Values({{1, 9}, {2, 23}, {3, 36}});
  const PlanTerms terms = ReadPlanTerms(program);
  if (terms.mortgage == 0) return EntryPoint::MainMenu;
  const RepaymentPlan plan = StartPlan(program, kind, terms);
  if (plan.outcome != PeriodOutcome::kDone) {
    // The paper says why it ends under the values, as the screen does in row 21.
    report.Line(RefusalMessage(plan.outcome));
    return std::nullopt;
  }

  for (const PlanRow& row : plan.rows) report.Line(RowText(row));
  program.LastInterestTotal = plan.interestTotal;

  report.Line();
  report.Line();
  report.Line("LAUFZEIT BEGINN             : JAHR  " + FormatPlain(plan.startYear));
  report.Line("LAUFZEIT ENDE               : JAHR  " + FormatPlain(plan.EndYear()));
  report.Line();
  report.Line("GEZAHLTE ZINSEN SUMME IN DM :" + FormatMask(program.LastInterestTotal, kAmountMask));
  ExportRepaymentPlan(program, kind, report, plan);
  return std::nullopt;
}

ScheduleSettings SettingsOf(const RepaymentPlanKind& kind) {
  return ScheduleSettings{
      kind.calculation.entry,
      "              Drucker bereit ?  J  für weiter.                         (M)enü "_cp,
      Colour::LightRed,
      Colour::Black,
      {"JAHR    HYPOTHEK     ZINSEN      TILGUNG    ANNUITÄT    MON.RATE    RESTSCHULD"_cp},
      nullptr,
      [&kind](Program& program, ScheduleReport& report) -> std::optional<EntryPoint> {
        ShowForm(program, kind);
        if (TakePrintMode(program)) return PrintedPlan(program, kind, report);
        return ScreenPlan(program, kind, report);
      },
      [&kind](Program& program) { return kind.chart(program); },
  };
}

}  // namespace

PlanTerms ReadPlanTerms(const Program& program) {
  PlanTerms terms;
  terms.mortgage = FieldNumber(program, 1);
  terms.interestRate = FieldNumber(program, 2);
  terms.repaymentRate = FieldNumber(program, 3);
  terms.startYear = FieldNumber(program, 4);
  return terms;
}

EntryPoint RunRepaymentPlan(Program& program, const RepaymentPlanKind& kind) {
  ShowChoiceScreen(program, kind);
  ScheduleKeyLine(program);
  return ScheduleKeyLoop(program, SettingsOf(kind));
}

void SetPlanChartValues(Program& program) {
  program.ChartValues[1] = ToChartValue(program.LastInterestTotal);
  program.ChartValues[2] = ToChartValue(program.LastMortgageAmount);
}

EntryPoint HandPlanToChart(Program& program, const Calculation& calculation) {
  NameChart(program, calculation);
  return EntryPoint::ChartScreen;
}

}  // namespace kelvorati
