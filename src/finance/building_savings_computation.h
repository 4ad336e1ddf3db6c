#pragma once

#include <vector>

namespace kelvorati {

// The eight figures of the building-savings form, single precision as typed.
struct BuildingSavingsTerms {
  float contractSum = 0;
  float savingsRate = 0;  // percent per year on the savings
  float loanRate = 0;     // percent per year on the loan after the allocation
  float savingYears = 0;  // planned years up to the allocation
  float fee = 0;          // contract fee, taken from the first deposit
  float startYear = 0;    // 1992 and 92 both mean 1992
  float startMonth = 0;   // 1–12
  float perMille = 0;     // monthly loan payment, per mille of the contract sum
};

// Neither phase runs longer than this many quarters: a century of rows is more than any contract
// needs, and beyond it the two-digit years of the dates would repeat. A loan that still falls
// after a century is being repaid, if slowly, and runs on to its end up to the second bound.
inline constexpr int kMaxPhaseQuarters = 400;
inline constexpr int kMaxFallingLoanQuarters = 4000;

// Why a plan is not computed; kNone when its rows can start.
enum class SavingsRefusal {
  kNone,
  kNegativeFigure,       // a contract sum, fee, loan rate or loan payment below 0: the sums would change sign
  kNoSavingsRate,        // 0 or below: the deposit formula would be 0 / 0, or the savings shrink
  kNoSavingYears,        // 0 or below: the deposit formula would divide by zero, or pay nothing in
  kStartYearNotAYear,    // a fraction would never wrap the two-digit year at 100, nor would a year before 0
  kStartMonthNotAMonth,  // not a whole month 1–12: the rows would not fall on quarter ends
  kTooManySavingYears,   // more saving years than kMaxPhaseQuarters quarters
  kNoAllocationInTime,   // the savings do not reach half the contract sum within kMaxPhaseQuarters
};

// How the loan phase of a computed plan ends.
enum class LoanEnd {
  kRepaid,       // the last row brought the balance to zero or above
  kLoanGrows,    // the loan grew by more than 1000 DM in one quarter; that quarter has no row
  kNeverRepaid,  // kMaxPhaseQuarters loan rows and the loan no longer falls, or
                 // kMaxFallingLoanQuarters rows and it is still there
};

enum class SavingsRowKind { kSaving, kAllocation, kLoan };

// One row of the plan as it is shown and printed. The year is its last two digits.
struct SavingsRow {
  SavingsRowKind kind = SavingsRowKind::kSaving;
  int day = 0;
  int month = 0;
  int year = 0;
  double payment = 0;  // the quarterly deposit, or the quarterly loan payment
  float fee = 0;       // the contract fee in the first row only
  float interest = 0;  // yearly savings interest in December rows, the loan interest in loan rows
  float repayment = 0;
  float annuity = 0;
  float balance = 0;  // savings; after the allocation the loan, negative
};

// A computed plan: its rows and the figures of its totals and its chart.
struct BuildingSavingsPlan {
  SavingsRefusal refusal = SavingsRefusal::kNone;
  LoanEnd loanEnd = LoanEnd::kRepaid;
  std::vector<SavingsRow> rows;
  BuildingSavingsTerms terms;
  double quarterlyDeposit = 0;
  double quarterlyLoanPayment = 0;
  float monthlyDeposit = 0;
  float monthlyLoanPayment = 0;
  float savingsAtAllocation = 0;
  float loanAtAllocation = 0;   // negative
  float loanInterestTotal = 0;  // negative: the sum of the loan rows' interest
  float feeTotal = 0;
  int allocationMonth = 0;
  int allocationYear = 0;  // last two digits

  // A plan that ran to the repaid loan, whose totals can be printed and charted.
  bool Complete() const { return refusal == SavingsRefusal::kNone && loanEnd == LoanEnd::kRepaid; }
  // The contract sum plus the loan interest paid plus the fee.
  double TotalCost() const;
};

// What the plan refuses before its first row that can be told from the figures alone.
SavingsRefusal CheckBuildingSavingsTerms(const BuildingSavingsTerms& terms);

// The whole plan: one row per quarter, dated on the quarter's last day, from the quarter of the
// start month through the allocation to the quarter in which the loan is repaid.
BuildingSavingsPlan ComputeBuildingSavingsPlan(const BuildingSavingsTerms& terms);

}  // namespace kelvorati
