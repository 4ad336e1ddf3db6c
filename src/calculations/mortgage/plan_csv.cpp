#include "calculations/mortgage/plan_csv.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "calculations/mortgage/schedule_output.h"
#include "base/cp437.h"
#include "printing/printer_report.h"
#include "base/number_format.h"
#include "shell/error_trap.h"
#include "shell/program.h"

namespace kelvorati {
namespace {

// Wide enough for any amount, so that no figure comes out as "%…"; the rounding is the masks'.
constexpr std::string_view kAmountMask = "##############################.##";

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string Amount(double value) {
  return Trimmed(FormatMask(value, kAmountMask));
}

// The plan's dates carry two digits of the year, which go from 99 to 0 at the turn of the century;
// the century comes from the start year as typed (1992 and 92 both mean 1992).
class CenturyOfRows {
 public:
  explicit CenturyOfRows(float start_year)
      : century_(start_year >= 100 ? static_cast<int>(start_year) / 100 * 100 : 1900) {}
  int FullYear(int two_digits) {
    if (two_digits < last_) century_ += 100;
    last_ = two_digits;
    return century_ + two_digits;
  }

 private:
  int century_;
  int last_ = 0;
};

}  // namespace

PlanTable BuildingSavingsTable(const BuildingSavingsPlan& plan) {
  PlanTable table;
  table.calculation = 6;
  table.columns = {"DATUM", "EINZAHLUNG", "GEBÜHREN", "ZINSEN", "TILGUNG", "ANNUITÄT", "GUTHABEN/KREDIT"};
  CenturyOfRows century(plan.terms.startYear);
  for (const SavingsRow& row : plan.rows) {
    char date[24];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", row.day % 100, row.month % 100,
                  century.FullYear(row.year) % 10000);
    table.rows.push_back({date, Amount(row.payment), Amount(row.fee), Amount(row.interest),
                          Amount(row.repayment), Amount(row.annuity), Amount(row.balance)});
  }
  table.summary = {
      {"BAUSPARSUMME DM", Amount(plan.terms.contractSum)},
      {"BAUSPARGUTHABEN DM", Amount(plan.savingsAtAllocation)},
      {"BAUSPARDARLEHEN DM", Amount(plan.loanAtAllocation)},
      {"DARLEHENSZINSEN DM", Amount(plan.loanInterestTotal)},
      {"ABSCHLUSSGEBÜHR DM", Amount(plan.feeTotal)},
      {"GESAMTKOSTEN DM", Amount(plan.TotalCost())},
      {"MONATLICHER SPARBETRAG DM", Amount(plan.monthlyDeposit)},
      {"wird verzinst mit %", Amount(plan.terms.savingsRate)},
      {"MONATLICHER TILGUNGSBETRAG DM", Amount(plan.monthlyLoanPayment)},
      {"wird verzinst mit %", Amount(plan.terms.loanRate)},
  };
  return table;
}

PlanTable RepaymentPlanTable(int calculation, const RepaymentPlan& plan) {
  PlanTable table;
  table.calculation = calculation;
  table.columns = {"JAHR", "HYPOTHEK", "ZINSEN", "TILGUNG", "ANNUITÄT", "MONATL.RATE", "RESTSCHULD"};
  for (const PlanRow& row : plan.rows) {
    table.rows.push_back({Trimmed(FormatPlain(row.year)), Amount(row.debt), Amount(row.interest),
                          Amount(row.repayment), Amount(row.annuity), Amount(row.monthlyRate),
                          Amount(row.remainingDebt)});
  }
  table.summary = {
      {"LAUFZEIT BEGINN JAHR", Trimmed(FormatPlain(plan.startYear))},
      {"LAUFZEIT ENDE JAHR", Trimmed(FormatPlain(plan.EndYear()))},
      {"GEZAHLTE ZINSEN SUMME IN DM", Amount(plan.interestTotal)},
  };
  return table;
}

void ExportPlan(Program& program, ScheduleReport& report, const PlanTable& table) {
  const auto& dir = program.platform.PlanDirectory();
  if (!dir) return;
  PrinterReport* files = program.platform.PlanReport();
  int code = 0;
  const bool written = TryPrint(program, [&] {
    try {
      const std::filesystem::path path = WritePlanFile(*dir, table, program.platform.Now());
      if (files) files->PlanWritten(path.string());
    } catch (const DosError& error) {
      code = error.code();
      if (files) files->PlanFailed(error.what());
      throw;
    }
  });
  if (!written) report.RecordFault(code);
}

}  // namespace kelvorati
