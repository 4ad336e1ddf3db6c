// Calculation 6: the building-savings plan for a given contract sum, quarter by quarter through the
// saving phase, the allocation and the loan phase, on the screen or on the printer.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "finance/arithmetic.h"
#include "calculations/mortgage/mortgage_calculations.h"
#include "finance/building_savings_computation.h"
#include "calculations/mortgage/mortgage_form.h"
#include "calculations/mortgage/period_screen.h"
#include "calculations/mortgage/plan_csv.h"
#include "calculations/mortgage/schedule_output.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "shell/chart_screen.h"
#include "shell/entry_form.h"
#include "shell/error_trap.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

constexpr int kPagePromptRow = 13;
constexpr int kPagePromptCol = 55;
constexpr int kLastSavingRow = 20;  // five saving rows a page
constexpr int kLastLoanRow = 21;    // six loan rows a page
constexpr int kRowCol = 3;
constexpr size_t kRowWidth = 77;  // up to column 79, so an oversized figure stays inside the frame

// The plan's end sound: 2000 Hz for three timer ticks.
constexpr int kEndToneHz = 2000;
constexpr int kEndToneTicks = 3;

const std::string kChoicePrinterPrompt =
    "                 Drucker bereit ?  J  für weiter.                 (M)enü     "_cp;
const std::string kAfterPlanPrinterPrompt =
    "                Drucker bereit ?  J  für weiter.                 (M)enü      "_cp;

const std::string kScreenHeaderLeft = " DATUM   EINZAHLUNG  GEBÜHREN    "_cp;
const std::string kLoanPhaseHeaderLeft = kScreenHeaderLeft + " ZINSEN    TILGUNG  ANNUITÄT  "_cp;
const std::string kScreenHeader = kScreenHeaderLeft + " ZINSEN    TILGUNG  ANNUITÄT  GUTHABEN/KREDIT"_cp;

const std::vector<std::string> kReportHeader = {
    " DATUM  EINZAHLUNG  GEBÜHREN   "_cp + " SOLL/HABEN  TILGUNG ANNUITÄT  GUTHABEN/KREDIT"_cp,
    "                                 ZINSEN",
};

constexpr std::string_view kAllocationLine = "      ZUTEILUNGSMONAT IST ERREICHT - AB HIER BAUSPARDARLEHEN  ";

const std::string kLoanGrowsOnScreen =
    "   BETRÄGE FALSCH !!! - Die Hypothek erhöht sich !   Mit (N) - weiter ...     "_cp;
const std::string kLoanGrowsOnPrinter =
    "   BETRÄGE FALSCH !!! - Die Hypothek erhöht sich !  Mit (N) - weiter ...      "_cp;

// A loan that is not repaid within the plan's bounds: it does not grow, so the message above
// would say something false.
const std::string kLoanNeverRepaid =
    "   BETRÄGE FALSCH !!! - Die Hypothek wird nie getilgt !  Mit (N) - weiter ... "_cp;

std::string RefusalMessage(SavingsRefusal refusal) {
  switch (refusal) {
    case SavingsRefusal::kNegativeFigure:
      return "Beträge und Zinssätze dürfen nicht negativ sein !!!"_cp;
    case SavingsRefusal::kNoSavingsRate:
      return "Zinssatz v.Bausparguthaben muß größer als 0 sein !!!"_cp;
    case SavingsRefusal::kNoSavingYears:
      return "Zahlungsdauer bis Zuteilung muß größer als 0 sein !!!"_cp;
    case SavingsRefusal::kStartYearNotAYear:
      return "Ab Jahr bitte als ganzes Jahr eingeben, z.B. 1992 !!!";
    case SavingsRefusal::kStartMonthNotAMonth:
      return "Ab Monat bitte als ganzen Monat von 1 bis 12 eingeben !!!";
    case SavingsRefusal::kTooManySavingYears:
      return "Mehr als " + std::to_string(kMaxPhaseQuarters / 4) +
             " Jahre bis Zuteilung sind nicht berechenbar !!!";
    case SavingsRefusal::kNoAllocationInTime:
      return "Die Zuteilung wird in " + std::to_string(kMaxPhaseQuarters / 4) + " Jahren nicht erreicht !!!";
    case SavingsRefusal::kNone:
      break;
  }
  return {};
}

// The state of one visit to the choice screen. Only a plan completed during it is charted: G on
// the choice screen says there is nothing yet, even after an earlier visit's plan.
struct SavingsVisit {
  ScheduleSettings settings;
  std::optional<BuildingSavingsPlan> charted;
};

void DrawChoiceScreen(Program& program) {
  TextDisplay& text = program.text();
  program.screen.StartClock();
  DrawFrameScreen(program);
  WriteAt(text, 3, 16, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kBuildingSavingsCalculation.title));
  const struct {
    int row;
    std::string line;
  } lines[] = {
      {7, "Bei dem Bausparplan I haben Sie die Möglichkeit"_cp},
      {8, "die Ansparbeträge und die Tilgungsbeträge als"_cp},
      {9, "Fortschreibung sofort auf dem Drucker auszu-,"},
      {10, "-geben, oder den Bausparplan auf dem Bildschirm "},
      {11, "5-jahresweise per Tastendruck weiterzublättern"_cp},
      {13, "Bitte wählen Sie hierzu den im Klammern gesetzten"_cp},
      {14, "Buchstaben: (B)ildschirm oder (D)rucker."},
      {16, "Beispiele finden Sie in der Allg. Programminfo"},
      {17, "des Hauptmenüs ( Taste I )"_cp},
  };
  for (const auto& l : lines) WriteAt(text, l.row, 20, Colour::Yellow, Colour::Black, l.line);
  WriteAt(text, 14, 33, Colour::LightRed, Colour::Black, "B");
  WriteAt(text, 14, 51, Colour::LightRed, Colour::Black, "D");
  text.SetColour(Colour::Yellow, Colour::Black);
}

void RunSavingsForm(Program& program) {
  TextDisplay& text = program.text();
  text.ClearScreen();
  DrawFrameScreen(program);
  WriteAt(text, 3, 16, Colour::Yellow, Colour::Blue, "<6> BAUSPAREN I BEI VORGEGEBENER BAUSPARSUMME");
  RunEntryFormWith(program,
                   {
                       {"Bausparsumme               : ", " DM"},
                       {"Zinssatz v.Bausparguthaben : ", " %"},
                       {"Eff.Zinssatz ab Zuteilung  : ", " %"},
                       {"Zahlungsdauer bis Zuteilung: ", " Jahre"},
                       {"Abschlußgebühr             : ", " DM"},
                       {"Ab Jahr                    : ", " JAHR"},
                       {"Ab Monat                   : ", " MONAT"},
                       {"Tilgungsbeitrag in Promille: ", " o/oo"},
                   },
                   kEntryFormHint);
}

BuildingSavingsTerms ReadTerms(const Program& program) {
  auto field = [&](int k) { return FieldNumber(program, k); };
  return {field(1), field(2), field(3), field(4), field(5), field(6), field(7), field(8)};
}

// The date as day, month and two-digit year in "##" each, then the six amounts.
std::string RowText(const SavingsRow& row) {
  std::string line = FormatMask(row.day, "##") + FormatMask(row.month, "##") + FormatMask(row.year, "##");
  for (double amount : {row.payment, static_cast<double>(row.fee), static_cast<double>(row.interest),
                        static_cast<double>(row.repayment), static_cast<double>(row.annuity),
                        static_cast<double>(row.balance)}) {
    line += FormatMask(amount, "########.##");
  }
  return line;
}

void WriteRow(Program& program, Colour colour, const SavingsRow& row) {
  const std::string line = RowText(row);
  WriteAt(program.text(), program.TableRow, kRowCol, colour, Colour::Black, line.substr(0, kRowWidth));
  program.text().SetColour(Colour::Yellow, Colour::Black);
}

// Shows the loan-growth error in row 23 and takes keys until N.
void AwaitN(Program& program, const std::string& message) {
  WriteAt(program.text(), 23, 2, Colour::LightBlue, Colour::Black, Blink::On, message);
  while (!program.platform.PollUntilKey().IsLetter('N')) {
  }
}

void ShowPlanOnScreen(Program& program, const BuildingSavingsPlan& plan) {
  TextDisplay& text = program.text();
  WriteAt(text, 15, 2, Colour::Yellow, Colour::Black, kScreenHeader);
  StartTable(program);
  bool firstLoanRow = true;
  for (const SavingsRow& row : plan.rows) {
    switch (row.kind) {
      case SavingsRowKind::kSaving:
        if (program.TableRow > kLastSavingRow) TurnTablePage(program, kPagePromptRow, kPagePromptCol);
        WriteRow(program, Colour::Yellow, row);
        ++program.TableRow;
        WriteBesideTable(program, 7, 48, "MTL.SPARBETRAG        : " + FormatMask(row.payment / 3, "####.##"));
        WriteAt(text, 8, 48, Colour::Yellow, Colour::Black, "BIS ZUTEILUNG");
        break;
      case SavingsRowKind::kAllocation:
        if (program.TableRow == kLastLoanRow) TurnTablePage(program, kPagePromptRow, kPagePromptCol);
        WriteRow(program, Colour::LightCyan, row);
        // The loan rows start one row further down, under a heading whose last column is the loan.
        ++program.TableRow;
        WriteAt(text, 15, 2, Colour::Yellow, Colour::Black, kLoanPhaseHeaderLeft);
        WriteAt(text, 15, 64, Colour::LightRed, Colour::Black, "   KREDIT       ");
        text.SetColour(Colour::Yellow, Colour::Black);
        break;
      case SavingsRowKind::kLoan:
        WriteRow(program, Colour::LightRed, row);
        ++program.TableRow;
        if (program.TableRow > kLastLoanRow) TurnTablePage(program, kPagePromptRow, kPagePromptCol);
        if (firstLoanRow) {
          WriteBesideTable(program, 9, 48,
                           "MTL.ZINS/-TILG.BETRAG : " + FormatMask(plan.monthlyLoanPayment, "####.##"));
          WriteAt(text, 10, 48, Colour::Yellow, Colour::Black,
                  "AB ZUTEIL. MONAT-JAHR : " + FormatMask(plan.allocationMonth, "## ") +
                      FormatMask(plan.allocationYear, "## "));
          // Over the blank after the month: "10-95", " 1-96".
          WriteAt(text, 10, 74, Colour::Yellow, Colour::Black, "-");
          firstLoanRow = false;
        }
        break;
    }
  }
}

void PrintTotal(ScheduleReport& report, std::string_view label, double amount) {
  report.Line(std::string(label) + FormatMask(amount, "######.##"));
}

// The values line of the printed plan: contract sum, fee, loan rate and savings rate.
void PrintValues(ScheduleReport& report) {
  report.Values({{1, 10}, {5, 22}, {3, 33}, {2, 39}});
}

void PrintPlan(ScheduleReport& report, const BuildingSavingsPlan& plan) {
  PrintValues(report);
  for (const SavingsRow& row : plan.rows) {
    if (row.kind == SavingsRowKind::kAllocation) report.Line(kAllocationLine);
    report.Line(RowText(row));
  }
  if (!plan.Complete()) return;
  const BuildingSavingsTerms& t = plan.terms;
  report.Line();
  PrintTotal(report, "BAUSPARSUMME     DM: ", t.contractSum);
  PrintTotal(report, "BAUSPARGUTHABEN  DM: ", plan.savingsAtAllocation);
  PrintTotal(report, "BAUSPARDARLEHEN  DM: ", plan.loanAtAllocation);
  PrintTotal(report, "DARLEHENSZINSEN  DM: ", plan.loanInterestTotal);
  PrintTotal(report, "ABSCHLUSSGEBÜHR  DM: "_cp, plan.feeTotal);
  PrintTotal(report, "GESAMTKOSTEN     DM: ", plan.TotalCost());
  report.Line();
  PrintTotal(report, "MONATLICHER SPARBETRAG     DM: ", plan.monthlyDeposit);
  PrintTotal(report, "wird verzinst mit           %: ", t.savingsRate);
  PrintTotal(report, "MONATLICHER TILGUNGSBETRAG DM: ", plan.monthlyLoanPayment);
  PrintTotal(report, "wird verzinst mit           %: ", t.loanRate);
}

// B, and the end of the print path: the form, then the plan. A loan that grows (or never ends)
// takes N and starts over: on the screen with the form, on paper with a new report start.
std::optional<EntryPoint> FormAndPlan(Program& program, ScheduleReport& report, SavingsVisit& visit) {
  for (;;) {
    RunSavingsForm(program);
    const bool printing = TakePrintMode(program);
    const BuildingSavingsTerms terms = ReadTerms(program);
    if (terms.contractSum == 0) return EntryPoint::MainMenu;

    const BuildingSavingsPlan plan = ComputeBuildingSavingsPlan(terms);
    if (plan.refusal != SavingsRefusal::kNone) {
      visit.charted.reset();
      SayRefused(program, RefusalMessage(plan.refusal));
      // The paper says why it ends under the values, as the screen does in row 21.
      if (printing) {
        PrintValues(report);
        report.Line(RefusalMessage(plan.refusal));
      }
      return std::nullopt;
    }
    if (printing) {
      PrintPlan(report, plan);
    } else {
      ShowPlanOnScreen(program, plan);
    }
    if (plan.Complete()) {
      ExportPlan(program, report, BuildingSavingsTable(plan));
      visit.charted = plan;
      // The frame reads the prompt each time D is pressed; after a plan it is one blank apart.
      visit.settings.printer_prompt = kAfterPlanPrinterPrompt;
      program.platform.Tone(kEndToneHz, kEndToneTicks);
      return std::nullopt;
    }
    if (plan.loanEnd == LoanEnd::kNeverRepaid) {
      AwaitN(program, kLoanNeverRepaid);
    } else {
      AwaitN(program, printing ? kLoanGrowsOnPrinter : kLoanGrowsOnScreen);
    }
    // The print path again from the report start: a plan is never printed without one. The
    // stopped plan is a printout of its own, as every report is.
    if (printing) {
      if (!report.End()) return std::nullopt;
      report.ClearFault();
      if (!StartReport(report, kReportHeader, program.platform.Now())) return std::nullopt;
      program.PrintMode = PlanDestination::Printer;
    }
  }
}

// Slot 3 is the loan interest paid, the plan's (negative) total turned round. The sums of a plan
// are never below 0, except where a savings rate out of all proportion pays in more than the
// contract sum, leaving no loan: the chart then shows nothing for it rather than a negative sum.
std::optional<EntryPoint> HandToChart(Program& program, const SavingsVisit& visit) {
  if (!visit.charted) {
    WriteAt(program.text(), 20, 5, Colour::LightGreen, Colour::Black, Blink::On,
            "!!!!! Keine Daten vorhanden - Erst rechnen !!!!!");
    return std::nullopt;
  }
  const BuildingSavingsPlan& plan = *visit.charted;
  const double sums[] = {
      plan.savingsAtAllocation,
      static_cast<double>(plan.terms.contractSum) - plan.savingsAtAllocation,
      -static_cast<double>(plan.loanInterestTotal),
      plan.feeTotal,
  };
  for (int k = 1; k <= 4; ++k) program.ChartValues[k] = ToChartValue(std::max(0.0, sums[k - 1]));
  NameChart(program, kBuildingSavingsCalculation);
  return EntryPoint::ChartScreen;
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kBuildingSavingsCalculation{
    '6', " <6> BAUSPAREN I                  ", " <6> BAUSPAREN I                  ",
     " <6> Bausparen bei vorgegebener Bausparsumme", BuildingSavings, "<6> BAUSPAREN",
     {"BAUSPARGUT.", "BAUSPARDARL.", "DARLEHENSZINS", "ABSCHLUSSGEB."}};

EntryPoint BuildingSavings(Program& program) {
  DrawChoiceScreen(program);
  SavingsVisit visit;
  ScheduleSettings& s = visit.settings;
  s.self = BuildingSavings;
  s.printer_prompt = kChoicePrinterPrompt;
  s.prompt_foreground = Colour::White;
  s.prompt_background = Colour::Blue;
  s.report_header = kReportHeader;
  // Every plan starts from a zero balance; the plan's values are made afresh for each one.
  s.prepare_print = nullptr;
  s.form_and_plan = [&visit](Program& p, ScheduleReport& report) { return FormAndPlan(p, report, visit); };
  s.chart = [&visit](Program& p) { return HandToChart(p, visit); };
  ScheduleKeyLine(program);
  return ScheduleKeyLoop(program, visit.settings);
}

}  // namespace kelvorati
