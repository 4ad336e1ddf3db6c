/*
 * Runs the annuity and equal-instalment plans on known terms and checks their rows, totals and
 * outcomes. Both functions share one signature, so a table can hold either as a pointer and one
 * loop can drive them. Rows are compared as text: one helper formats a computed row through the
 * mask, the other builds the expected row in the same widths, so a difference below a cent does
 * not count. Later tests check how one year's debt follows from the last, how a typed start year
 * is read, and where a plan is refused.
 */
#include "finance/repayment_plans.h"

#include <gtest/gtest.h>

#include <string>

#include "base/number_format.h"

namespace kelvorati {
namespace {

// What a row shows: the year and the six amounts as the mask writes them.
std::string Shown(const PlanRow& row) {
  // The year brings its own blank before and after it, which Line has to reproduce for the strings
  // to match.
  std::string line = FormatPlain(row.year);
  // The cast gives the braced list a single element type; with float and double mixed the loop
  // would not compile.
  for (double amount : {static_cast<double>(row.debt), row.interest, row.repayment, row.annuity,
                        row.monthlyRate, row.remainingDebt}) {
    // Nine places, a point and two decimals make each amount 12 characters wide.
    line += FormatMask(amount, "#########.##");
  }
  return line;
}

std::string Line(const char* year, const char* debt, const char* interest, const char* repayment,
                 const char* annuity, const char* monthly, const char* remaining) {
  std::string line = std::string(" ") + year + " ";
  for (const char* amount : {debt, interest, repayment, annuity, monthly, remaining}) {
    const std::string text(amount);
    // Pads on the left to 12 characters: "915.00" has 6 and gets 6 blanks. The subtraction is
    // unsigned, so an expected amount must not be longer than 12 characters.
    line += std::string(12 - text.size(), ' ') + text;
  }
  return line;
}

struct PlanCase {
  RepaymentPlan (*compute)(const PlanTerms&);
  PlanTerms terms;
  // Must be at least 2, because the second last row is read too. With exactly 2 rows, first and
  // second_last describe the same row.
  size_t rows;
  std::string first, second_last, last;
  const char* total;
};

TEST(RepaymentPlans, WorkedExamples) {
  // The first plan pays 8.15 % of 120000, which is 9780, plus 1 % or 1200: 10980 a year, 915 a
  // month. The last one repays 400 a year, so 40000 takes 100 rows, 1992 to 2091, and its interest
  // falls by 33 a year from 3300 to 33: 33 × 5050 = 166650.
  const PlanCase cases[] = {
      {ComputeAnnuityPlan,
       {120000, 8.15f, 1, 1992},
       29,
       Line("1992", "120000.00", "9780.00", "1200.00", "10980.00", "915.00", "118800.00"),
       Line("2019", "12617.25", "1028.31", "9951.69", "10980.00", "915.00", "2665.56"),
       // the last year: the reduced annuity, the full monthly rate, its interest as remaining debt
       Line("2020", "2665.56", "217.24", "2665.56", "2882.80", "915.00", "217.24"),
       "   190322.76"},
      {ComputeAnnuityPlan,
       {100000, 10, 50, 1992},
       2,
       Line("1992", "100000.00", "10000.00", "50000.00", "60000.00", "5000.00", "50000.00"),
       Line("1992", "100000.00", "10000.00", "50000.00", "60000.00", "5000.00", "50000.00"),
       Line("1993", "50000.00", "5000.00", "50000.00", "55000.00", "5000.00", "5000.00"),
       "    15000.00"},
      {ComputeEqualInstalmentPlan,
       {40000, 8.25f, 1, 1992},
       100,
       Line("1992", "40000.00", "3300.00", "400.00", "3700.00", "308.33", "39600.00"),
       Line("2090", "800.00", "66.00", "400.00", "466.00", "38.83", "400.00"),
       // one twelfth of the year before's 466.00
       Line("2091", "400.00", "33.00", "400.00", "433.00", "38.83", "33.00"),
       "   166650.00"},
  };
  for (const PlanCase& c : cases) {
    const RepaymentPlan plan = c.compute(c.terms);
    // Both checks stop the test on failure, since the row accesses below would be undefined on an
    // empty or shorter plan.
    ASSERT_EQ(plan.outcome, PeriodOutcome::kDone);
    ASSERT_EQ(plan.rows.size(), c.rows) << c.terms.mortgage;
    EXPECT_EQ(Shown(plan.rows.front()), c.first);
    EXPECT_EQ(Shown(plan.rows[c.rows - 2]), c.second_last);
    EXPECT_EQ(Shown(plan.rows.back()), c.last);
    EXPECT_EQ(FormatMask(plan.interestTotal, "#########.##"), c.total);
    EXPECT_EQ(plan.startYear, 1992);
    EXPECT_EQ(plan.EndYear(), plan.rows.back().year);
  }
}

TEST(RepaymentPlans, EachYearCarriesItsRemainingDebtInSinglePrecision) {
  const RepaymentPlan plan = ComputeAnnuityPlan({120000, 8.15f, 1, 1992});
  for (size_t k = 1; k < plan.rows.size(); ++k) {
    // The remaining debt is kept in double but carried over rounded to float. Comparing with the
    // same cast makes exact equality the right test; against the unrounded value it could fail.
    EXPECT_EQ(plan.rows[k].debt, static_cast<float>(plan.rows[k - 1].remainingDebt)) << k;
    EXPECT_EQ(plan.rows[k].year, plan.rows[k - 1].year + 1);
  }
}

// A year below 1900 has 1900 added, even 1899, which becomes 3799; from 1900 on it stays as typed.
TEST(RepaymentPlans, TwoDigitStartYearsBelongToThisCentury) {
  struct Case {
    float typed, year;
  } cases[] = {{92, 1992}, {0, 1900}, {1899, 3799}, {1900, 1900}, {2005, 2005}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlanStartYear(c.typed), c.year) << c.typed;
    // The plan gets the year as typed, so this shows that the computation converts it by itself.
    EXPECT_EQ(ComputeAnnuityPlan({120000, 8.15f, 1, c.typed}).rows.front().year, c.year) << c.typed;
  }
}

// A repayment rate of zero or less gives kNoRepayment; a positive one that does not clear the debt
// in the permitted years gives kNotRepaidInYears. At -5 % interest and 1 % repayment the annuity
// is -5000 + 1000 = -4000, which is exactly the interest on 80000, so the debt stops falling
// there.
TEST(RepaymentPlans, PlansThatWouldNeverEndAreRefusedWithoutRows) {
  struct Case {
    RepaymentPlan (*compute)(const PlanTerms&);
    PlanTerms terms;
    PeriodOutcome outcome;
  } cases[] = {
      {ComputeAnnuityPlan, {100000, 8, 0, 1992}, PeriodOutcome::kNoRepayment},
      {ComputeEqualInstalmentPlan, {100000, 8, 0, 1992}, PeriodOutcome::kNoRepayment},
      // a negative rate lets the debt grow
      {ComputeAnnuityPlan, {100000, 8, -1, 1992}, PeriodOutcome::kNoRepayment},
      {ComputeEqualInstalmentPlan, {100000, 8, -1, 1992}, PeriodOutcome::kNoRepayment},
      // too small to move the debt in single precision: the annuity is the interest alone
      {ComputeAnnuityPlan, {100000, 8, 1e-9f, 1992}, PeriodOutcome::kNotRepaidInYears},
      // a negative interest rate: the debt settles at 80 % of the mortgage
      {ComputeAnnuityPlan, {100000, -5, 1, 1992}, PeriodOutcome::kNotRepaidInYears},
      // repaid, but after centuries
      {ComputeAnnuityPlan, {100000, 0, .1f, 1992}, PeriodOutcome::kNotRepaidInYears},
      {ComputeEqualInstalmentPlan, {100000, 8, .1f, 1992}, PeriodOutcome::kNotRepaidInYears},
  };
  for (const auto& c : cases) {
    const RepaymentPlan plan = c.compute(c.terms);
    EXPECT_EQ(plan.outcome, c.outcome) << c.terms.interestRate << " " << c.terms.repaymentRate;
    EXPECT_TRUE(plan.rows.empty());
  }
}

TEST(RepaymentPlans, TheLongestPlanHasTwoHundredRows) {
  // Without interest a repayment of r % a year takes 100 / r regular years, and a last one for what
  // the single-precision debt has left.
  struct Case {
    float rate;
    // Rate .502 needs 199 full years, which repay 99.898 %, and a 200th for the rest.
    size_t rows;  // 0: refused
  } cases[] = {{.55f, 182}, {.505f, 199}, {.502f, 200}, {.5f, 0}};
  for (const Case& c : cases) {
    for (auto compute : {ComputeAnnuityPlan, ComputeEqualInstalmentPlan}) {
      const RepaymentPlan plan = compute({100000, 0, c.rate, 1992});
      EXPECT_EQ(plan.rows.size(), c.rows) << c.rate;
      // The row count doubles as a flag: any count but 0 expects a finished plan.
      EXPECT_EQ(plan.outcome, c.rows ? PeriodOutcome::kDone : PeriodOutcome::kNotRepaidInYears) << c.rate;
    }
  }
}

}  // namespace
}  // namespace kelvorati
