#pragma once

// The repayment plans of calculations 7 (constant annuity) and 8 (constant repayment instalments)
// as plain values: the rows a screen, a printer or an export formats, and the totals.

#include <vector>

#include "finance/mortgage_periods.h"

namespace kelvorati {

// The figures the two plans read from their forms, single precision as typed.
struct PlanTerms {
  float mortgage = 0;
  float interestRate = 0;   // percent per year
  float repaymentRate = 0;  // percent of the mortgage per year
  float startYear = 0;      // as typed; 92 means 1992
};

// No plan has more rows than this: 40 pages on the screen, four sheets of paper. A mortgage that
// is not repaid within two centuries is refused, since its table would page on far beyond what
// anyone reads; without the bound a debt that does not fall (a negative interest rate, a repayment
// too small to move the single-precision debt) would never end the plan.
inline constexpr int kMaxPlanYears = 200;

// One year of a plan. The last row holds the reduced final payment as annuity, the monthly rate of
// the year before, and the last year's interest again as remaining debt.
struct PlanRow {
  float year = 0;
  float debt = 0;  // at the start of the year, as carried from year to year in single precision
  double interest = 0;
  double repayment = 0;
  double annuity = 0;
  double monthlyRate = 0;
  double remainingDebt = 0;
};

struct RepaymentPlan {
  PeriodOutcome outcome = PeriodOutcome::kDone;  // anything else: no rows
  float startYear = 0;
  std::vector<PlanRow> rows;
  double interestTotal = 0;

  float EndYear() const { return rows.empty() ? startYear : rows.back().year; }
};

// A two-digit year belongs to this century.
float PlanStartYear(float typed);

// What a plan refuses before its first row; kDone when the rows can start.
PeriodOutcome CheckPlanTerms(const PlanTerms& terms);

// A yearly annuity of mortgage × (interest rate + repayment rate): the interest part falls and the
// repayment part grows until one last, shorter year clears the debt.
RepaymentPlan ComputeAnnuityPlan(const PlanTerms& terms);

// A fixed yearly repayment of mortgage × repayment rate plus each year's interest, until one last
// year clears the debt.
RepaymentPlan ComputeEqualInstalmentPlan(const PlanTerms& terms);

}  // namespace kelvorati
