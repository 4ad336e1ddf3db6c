#include "finance/building_savings_computation.h"

#include <gtest/gtest.h>

#include <string>

#include "base/number_format.h"

namespace kelvorati {
namespace {

// Contract 50000, 3 % on savings, 6.5 % on the loan, 4 years, fee 500, from April 1992,
// 5 per mille a month.
BuildingSavingsTerms Contract() {
  return {50000, 3, 6.5, 4, 500, 1992, 4, 5};
}

std::string Cents(double value) {
  return FormatMask(value, "#########.##");
}

// A row as "dd.mm.yy payment fee interest repayment annuity balance", amounts to the cent.
std::string Describe(const SavingsRow& row) {
  std::string text =
      std::to_string(row.day) + "." + std::to_string(row.month) + "." + std::to_string(row.year);
  for (double amount : {row.payment, double(row.fee), double(row.interest), double(row.repayment),
                        double(row.annuity), double(row.balance)}) {
    const std::string cents = FormatMask(amount, "#########.##");
    text += " " + cents.substr(cents.find_first_not_of(' '));
  }
  return text;
}

int CountRows(const BuildingSavingsPlan& plan, SavingsRowKind kind) {
  int count = 0;
  for (const SavingsRow& row : plan.rows) count += row.kind == kind;
  return count;
}

TEST(BuildingSavingsComputation, ContractFromApril1992) {
  const BuildingSavingsPlan plan = ComputeBuildingSavingsPlan(Contract());
  ASSERT_TRUE(plan.Complete());
  EXPECT_EQ(Cents(plan.quarterlyDeposit), "     1476.47");
  EXPECT_EQ(Cents(plan.quarterlyDeposit / 3), "      492.16");
  EXPECT_EQ(CountRows(plan, SavingsRowKind::kSaving), 17);
  EXPECT_EQ(CountRows(plan, SavingsRowKind::kAllocation), 1);
  EXPECT_EQ(CountRows(plan, SavingsRowKind::kLoan), 55);

  ASSERT_EQ(plan.rows.size(), 73u);
  const struct {
    size_t index;
    const char* row;
  } rows[] = {
      {0, "30.6.92 1476.47 500.00 0.00 0.00 0.00 976.47"},  // the fee comes off the first deposit
      {1, "30.9.92 1476.47 0.00 0.00 0.00 0.00 2452.94"},
      {2, "31.12.92 1476.47 0.00 117.88 0.00 0.00 4047.29"},  // the yearly interest, in December only
      {3, "31.3.93 1476.47 0.00 0.00 0.00 0.00 5523.76"},
      {16, "30.6.96 1476.47 0.00 0.00 0.00 0.00 26177.63"},
      {17, "1.7.96 0.00 0.00 0.00 0.00 0.00 -23822.37"},
      {18, "30.9.96 750.00 0.00 -516.15 233.85 750.00 -23588.52"},
      {72, "31.3.10 750.00 0.00 -5.90 744.10 750.00 471.95"},
  };
  for (const auto& r : rows) EXPECT_EQ(Describe(plan.rows[r.index]), r.row) << r.index;

  EXPECT_EQ(Cents(plan.savingsAtAllocation), "    26177.63");
  EXPECT_EQ(Cents(plan.loanAtAllocation), "   -23822.37");
  EXPECT_EQ(Cents(plan.monthlyDeposit), "      492.16");
  EXPECT_EQ(Cents(plan.monthlyLoanPayment), "      250.00");
  EXPECT_EQ(plan.allocationMonth, 7);
  EXPECT_EQ(plan.allocationYear, 96);
  EXPECT_EQ(plan.feeTotal, 500);
}

std::string DateOf(const SavingsRow& row) {
  return std::to_string(row.day) + "." + std::to_string(row.month) + "." + std::to_string(row.year);
}

const SavingsRow& FirstOf(const BuildingSavingsPlan& plan, SavingsRowKind kind) {
  for (const SavingsRow& row : plan.rows) {
    if (row.kind == kind) return row;
  }
  return plan.rows.back();
}

struct DateCase {
  float year;
  float month;
  const char* first;       // the first saving row
  const char* lastSaving;  // the last saving row
  const char* allocation;
  const char* firstLoan;
  const char* lastLoan = nullptr;  // checked where the loan phase crosses a century
};

TEST(BuildingSavingsComputation, RowsFallOnQuarterEnds) {
  const DateCase cases[] = {
      {1992, 1, "31.3.92", "31.3.96", "1.4.96", "30.6.96"},
      {1992, 3, "31.3.92", "31.3.96", "1.4.96", "30.6.96"},
      {1992, 4, "30.6.92", "30.6.96", "1.7.96", "30.9.96"},
      {92, 5, "30.6.92", "30.6.96", "1.7.96", "30.9.96"},
      {1992, 9, "30.9.92", "30.9.96", "1.10.96", "31.12.96"},
      // a last saving row in December: the allocation is in January of the next year
      {1992, 12, "31.12.92", "31.12.96", "1.1.97", "31.3.97"},
      {2005, 12, "31.12.5", "31.12.9", "1.1.10", "31.3.10"},
      // the two-digit year goes from 99 to 0 in each phase and at the allocation
      {1995, 10, "31.12.95", "31.12.99", "1.1.0", "31.3.0"},
      {1999, 7, "30.9.99", "30.9.3", "1.10.3", "31.12.3"},
      {1982, 4, "30.6.82", "30.6.86", "1.7.86", "30.9.86", "31.3.0"},
  };
  for (const DateCase& c : cases) {
    BuildingSavingsTerms terms = Contract();
    terms.startYear = c.year;
    terms.startMonth = c.month;
    const BuildingSavingsPlan plan = ComputeBuildingSavingsPlan(terms);
    ASSERT_TRUE(plan.Complete()) << c.year << " " << c.month;
    const size_t allocation = 17;
    ASSERT_EQ(plan.rows[allocation].kind, SavingsRowKind::kAllocation);
    EXPECT_EQ(DateOf(plan.rows.front()), c.first) << c.year << " " << c.month;
    EXPECT_EQ(DateOf(plan.rows[allocation - 1]), c.lastSaving) << c.year << " " << c.month;
    EXPECT_EQ(DateOf(plan.rows[allocation]), c.allocation) << c.year << " " << c.month;
    EXPECT_EQ(DateOf(plan.rows[allocation + 1]), c.firstLoan) << c.year << " " << c.month;
    if (c.lastLoan) {
      EXPECT_EQ(DateOf(plan.rows.back()), c.lastLoan) << c.year << " " << c.month;
    }
    EXPECT_EQ(plan.allocationMonth, plan.rows[allocation].month);
    EXPECT_EQ(plan.allocationYear, plan.rows[allocation].year);
  }
}

// Input the deposit formula or the dates cannot carry is refused before the first row.
TEST(BuildingSavingsComputation, RefusesWhatItCannotCompute) {
  const struct {
    BuildingSavingsTerms terms;
    SavingsRefusal refusal;
  } cases[] = {
      {{-50000, 3, 6.5, 4, 500, 1992, 4, 5}, SavingsRefusal::kNegativeFigure},
      {{50000, 3, -6.5, 4, 500, 1992, 4, 5}, SavingsRefusal::kNegativeFigure},
      {{50000, 3, 6.5, 4, -500, 1992, 4, 5}, SavingsRefusal::kNegativeFigure},
      {{50000, 3, 6.5, 4, 500, 1992, 4, -5}, SavingsRefusal::kNegativeFigure},
      {{50000, 0, 6.5, 4, 500, 1992, 4, 5}, SavingsRefusal::kNoSavingsRate},
      {{50000, 3, 6.5, 0, 500, 1992, 4, 5}, SavingsRefusal::kNoSavingYears},
      {{50000, -3, 6.5, 4, 500, 1992, 4, 5}, SavingsRefusal::kNoSavingsRate},
      {{50000, 3, 6.5, -4, 500, 1992, 4, 5}, SavingsRefusal::kNoSavingYears},
      {{50000, 3, 6.5, 4, 500, 1992.5, 4, 5}, SavingsRefusal::kStartYearNotAYear},
      {{50000, 3, 6.5, 4, 500, -1, 4, 5}, SavingsRefusal::kStartYearNotAYear},
      {{50000, 3, 6.5, 4, 500, 1992, 0, 5}, SavingsRefusal::kStartMonthNotAMonth},
      {{50000, 3, 6.5, 4, 500, 1992, 13, 5}, SavingsRefusal::kStartMonthNotAMonth},
      {{50000, 3, 6.5, 4, 500, 1992, 4.5, 5}, SavingsRefusal::kStartMonthNotAMonth},
      {{50000, 3, 6.5, 100.25, 500, 1992, 4, 5}, SavingsRefusal::kTooManySavingYears},
      // a fee that the deposits and their interest never make up
      {{50000, 3, 6.5, 4, 1e9, 1992, 4, 5}, SavingsRefusal::kNoAllocationInTime},
      // planned for a century, and the fee takes it past the century
      {{50000, 3, 6.5, 100, 500, 1992, 4, 5}, SavingsRefusal::kNoAllocationInTime},
  };
  for (const auto& c : cases) {
    const BuildingSavingsPlan plan = ComputeBuildingSavingsPlan(c.terms);
    EXPECT_EQ(plan.refusal, c.refusal) << c.terms.savingYears << " " << c.terms.startMonth;
    EXPECT_TRUE(plan.rows.empty());
    EXPECT_FALSE(plan.Complete());
  }
  // The longest plan that is still computed.
  const BuildingSavingsPlan century = ComputeBuildingSavingsPlan({50000, 3, 6.5, 99, 0, 1900, 1, 5});
  EXPECT_EQ(century.refusal, SavingsRefusal::kNone);
  EXPECT_TRUE(century.Complete());
}

TEST(BuildingSavingsComputation, ALoanThatGrowsSlowlyIsShownUntilOneQuarterAddsMoreThan1000) {
  BuildingSavingsTerms terms = Contract();
  terms.perMille = 0;  // no payment: the loan grows by its interest
  const BuildingSavingsPlan plan = ComputeBuildingSavingsPlan(terms);
  EXPECT_EQ(plan.loanEnd, LoanEnd::kLoanGrows);
  EXPECT_FALSE(plan.Complete());
  ASSERT_GT(CountRows(plan, SavingsRowKind::kLoan), 10);
  const SavingsRow& last = plan.rows.back();
  EXPECT_EQ(last.kind, SavingsRowKind::kLoan);
  EXPECT_GT(last.repayment, -1000);                // the last row shown grew by less than 1000 DM
  EXPECT_LT(6.5 * last.balance / 100 / 3, -1000);  // the next quarter would grow by more
  EXPECT_EQ(Cents(FirstOf(plan, SavingsRowKind::kLoan).interest), "     -516.15");
}

TEST(BuildingSavingsComputation, ALoanThatNeitherGrowsNorFallsEndsAfterACentury) {
  BuildingSavingsTerms terms = Contract();
  terms.loanRate = 0;
  terms.perMille = 0;
  const BuildingSavingsPlan plan = ComputeBuildingSavingsPlan(terms);
  EXPECT_EQ(plan.loanEnd, LoanEnd::kNeverRepaid);
  EXPECT_FALSE(plan.Complete());
  EXPECT_EQ(CountRows(plan, SavingsRowKind::kLoan), kMaxPhaseQuarters);
  EXPECT_EQ(plan.rows.back().balance, plan.loanAtAllocation);
}

// A payment a little above the interest repays the loan, slowly: every quarter it falls, and the
// plan runs past a century to the quarter in which it is repaid, with its totals.
TEST(BuildingSavingsComputation, ALoanThatFallsSlowlyIsComputedToItsEnd) {
  BuildingSavingsTerms terms = Contract();
  terms.startYear = 92;
  terms.perMille = 3.4413f;
  const BuildingSavingsPlan plan = ComputeBuildingSavingsPlan(terms);
  EXPECT_EQ(plan.loanEnd, LoanEnd::kRepaid);
  EXPECT_TRUE(plan.Complete());
  EXPECT_EQ(CountRows(plan, SavingsRowKind::kLoan), 438);
  float before = plan.loanAtAllocation;
  for (const SavingsRow& row : plan.rows) {
    if (row.kind != SavingsRowKind::kLoan) continue;
    EXPECT_GT(row.balance, before);
    before = row.balance;
  }
  EXPECT_GE(plan.rows.back().balance, 0);
}

// One that repays pennies a quarter would need tens of thousands of rows: it ends at the second
// bound, as a loan that is never repaid.
TEST(BuildingSavingsComputation, ALoanThatFallsByPenniesEndsAtTheSecondBound) {
  BuildingSavingsTerms terms = Contract();
  terms.loanRate = 0;
  terms.perMille = 0.001f;
  const BuildingSavingsPlan plan = ComputeBuildingSavingsPlan(terms);
  EXPECT_EQ(plan.loanEnd, LoanEnd::kNeverRepaid);
  EXPECT_EQ(CountRows(plan, SavingsRowKind::kLoan), kMaxFallingLoanQuarters);
  EXPECT_LT(plan.rows.back().balance, 0);
}

}  // namespace
}  // namespace kelvorati
