#include "finance/building_savings_computation.h"

#include <cmath>

#include "finance/arithmetic.h"

namespace kelvorati {
namespace {

bool IsWhole(float value) {
  return std::floor(value) == value;
}

// Rows are dated on quarter ends only; the allocation row, dated on the 1st, sets its own day.
int QuarterEndDay(int month) {
  return month == 3 || month == 12 ? 31 : 30;
}

// The date of a row moves on by a quarter; after December comes March of the next year, and the
// two-digit year goes from 99 to 0.
int NextYear(int year) {
  return year + 1 == 100 ? 0 : year + 1;
}

void MoveToNextYearIfPastDecember(int& month, int& year) {
  if (month > 12) {
    month = 3;
    year = NextYear(year);
  }
}

// The quarter end of the quarter the start month lies in.
int FirstQuarterEnd(int startMonth) {
  return (startMonth + 2) / 3 * 3;
}

struct SavingsDate {
  int day = 0;
  int month = 0;
  int year = 0;
};

SavingsRow MakeRow(SavingsRowKind kind, const SavingsDate& date) {
  SavingsRow row;
  row.kind = kind;
  row.day = date.day;
  row.month = date.month;
  row.year = date.year;
  return row;
}

// The saving phase up to the quarter in which the savings reach half the contract sum. Returns
// false when they do not within kMaxPhaseQuarters.
bool RunSavingPhase(BuildingSavingsPlan& plan, SavingsDate& date) {
  const BuildingSavingsTerms& t = plan.terms;
  const float quarterRate = ToSingle(static_cast<double>(t.savingsRate) / 4 / 100);
  const float target = ToSingle(static_cast<double>(t.contractSum) / 2);
  const float quarters = ToSingle(static_cast<double>(t.savingYears) * 4);
  // The deposit that would reach the target in the planned quarters with quarterly interest; the
  // plan itself credits the full yearly rate once a year and takes the fee from the first
  // deposit, so it usually needs a few quarters more.
  const double deposit = Divide(static_cast<double>(quarterRate) * target,
                                Checked(std::pow(1 + static_cast<double>(quarterRate), quarters) - 1));
  plan.quarterlyDeposit = deposit;

  float balance = 0;
  float feeColumn = t.fee;
  for (int quarter = 0; quarter < kMaxPhaseQuarters; ++quarter) {
    balance = ToSingle(static_cast<double>(balance) + deposit - feeColumn);
    float interest = ToSingle(static_cast<double>(t.savingsRate) * balance / 100);
    if (date.month == 12) {
      balance = ToSingle(static_cast<double>(balance) + interest);
    } else {
      interest = 0;
    }
    MoveToNextYearIfPastDecember(date.month, date.year);
    plan.allocationYear = date.year;
    date.day = QuarterEndDay(date.month);

    SavingsRow row = MakeRow(SavingsRowKind::kSaving, date);
    row.payment = deposit;
    row.fee = feeColumn;
    row.interest = interest;
    row.balance = balance;
    plan.rows.push_back(row);

    feeColumn = 0;
    date.month += 3;
    if (target <= balance) return true;
  }
  return false;
}

void AddAllocationRow(BuildingSavingsPlan& plan, SavingsDate& date) {
  MoveToNextYearIfPastDecember(date.month, date.year);
  date.month -= 3;  // the month of the last saving row, 0 for December
  plan.allocationMonth = date.month + 1 > 12 ? 1 : date.month + 1;
  if (plan.allocationMonth == 1) plan.allocationYear = NextYear(plan.allocationYear);

  const float savings = plan.rows.back().balance;
  plan.savingsAtAllocation = savings;
  plan.loanAtAllocation = ToSingle(static_cast<double>(savings) - plan.terms.contractSum);
  plan.monthlyDeposit = ToSingle(plan.quarterlyDeposit / 3);

  SavingsRow row = MakeRow(SavingsRowKind::kAllocation, {1, plan.allocationMonth, plan.allocationYear});
  row.balance = plan.loanAtAllocation;
  plan.rows.push_back(row);
}

void RunLoanPhase(BuildingSavingsPlan& plan, SavingsDate& date) {
  const BuildingSavingsTerms& t = plan.terms;
  date.month += 3;
  const double payment = static_cast<double>(t.contractSum) / 1000 * t.perMille * 3;
  plan.quarterlyLoanPayment = payment;
  plan.monthlyLoanPayment = ToSingle(payment / 3);
  date.day = QuarterEndDay(date.month);

  float balance = plan.loanAtAllocation;
  for (int quarter = 0; quarter < kMaxFallingLoanQuarters; ++quarter) {
    const float oldBalance = balance;
    // After a century only a loan that still falls goes on; one whose payment just covers its
    // interest would never end.
    if (quarter >= kMaxPhaseQuarters && !(plan.rows.back().repayment > 0)) break;
    // A quarter is charged a third of the yearly rate.
    const float interest = ToSingle(static_cast<double>(t.loanRate) * balance / 100 / 3);
    const float repayment = ToSingle(static_cast<double>(interest) + payment);
    const float annuity = ToSingle(payment);
    balance = ToSingle(static_cast<double>(balance) + repayment);
    // A loan that grows a little is shown; one that grows by more than 1000 DM a quarter means
    // the figures are wrong.
    if (static_cast<double>(oldBalance) - 1000 > balance) {
      plan.loanEnd = LoanEnd::kLoanGrows;
      return;
    }
    plan.loanInterestTotal = ToSingle(static_cast<double>(plan.loanInterestTotal) + interest);

    SavingsRow row = MakeRow(SavingsRowKind::kLoan, date);
    row.payment = payment;
    row.interest = interest;
    row.repayment = repayment;
    row.annuity = annuity;
    row.balance = balance;
    plan.rows.push_back(row);

    date.month += 3;
    MoveToNextYearIfPastDecember(date.month, date.year);
    date.day = QuarterEndDay(date.month);
    if (balance >= 0) {
      plan.loanEnd = LoanEnd::kRepaid;
      return;
    }
  }
  // A payment that just covers the interest neither grows the loan nor repays it, and one that
  // repays a few pennies a quarter takes longer than any plan can show.
  plan.loanEnd = LoanEnd::kNeverRepaid;
}

}  // namespace

double BuildingSavingsPlan::TotalCost() const {
  return -static_cast<double>(loanAtAllocation) + savingsAtAllocation - loanInterestTotal + feeTotal;
}

SavingsRefusal CheckBuildingSavingsTerms(const BuildingSavingsTerms& terms) {
  if (terms.contractSum < 0 || terms.fee < 0 || terms.loanRate < 0 || terms.perMille < 0) {
    return SavingsRefusal::kNegativeFigure;
  }
  if (!(terms.savingsRate > 0)) return SavingsRefusal::kNoSavingsRate;
  if (!(terms.savingYears > 0)) return SavingsRefusal::kNoSavingYears;
  if (!IsWhole(terms.startYear) || terms.startYear < 0) return SavingsRefusal::kStartYearNotAYear;
  if (!IsWhole(terms.startMonth) || terms.startMonth < 1 || terms.startMonth > 12) {
    return SavingsRefusal::kStartMonthNotAMonth;
  }
  if (terms.savingYears * 4 > kMaxPhaseQuarters) return SavingsRefusal::kTooManySavingYears;
  return SavingsRefusal::kNone;
}

BuildingSavingsPlan ComputeBuildingSavingsPlan(const BuildingSavingsTerms& terms) {
  BuildingSavingsPlan plan;
  plan.terms = terms;
  plan.refusal = CheckBuildingSavingsTerms(terms);
  if (plan.refusal != SavingsRefusal::kNone) return plan;
  plan.feeTotal = terms.fee;

  SavingsDate date;
  date.year = static_cast<int>(std::fmod(terms.startYear, 100));
  date.month = FirstQuarterEnd(static_cast<int>(terms.startMonth));
  if (!RunSavingPhase(plan, date)) {
    plan.refusal = SavingsRefusal::kNoAllocationInTime;
    plan.rows.clear();
    return plan;
  }
  AddAllocationRow(plan, date);
  RunLoanPhase(plan, date);
  return plan;
}

}  // namespace kelvorati
