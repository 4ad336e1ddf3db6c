#pragma once

namespace kelvorati {

// The figures calculations 9 and 0 read from their forms, single precision as typed.
struct MortgageTerms {
  float mortgage = 0;
  float interestRate = 0;   // percent per year
  float repaymentRate = 0;  // percent of the mortgage per year
  float paymentsPerYear = 0;
};

// No computation runs more periods than this: beyond it the screen would sit on "Der Computer
// rechnet" for minutes, and in single precision the period counter itself stops counting at 2^24.
inline constexpr int kMaxPeriods = 100000;

enum class PeriodOutcome {
  kDone,
  kNoPaymentsPerYear,   // the period rates would divide by zero
  kTooManyPeriods,      // more than kMaxPeriods periods asked for
  kNotRepaidInPeriods,  // the debt is still there after kMaxPeriods periods
  kNoRepayment,         // a repayment rate of 0 never lowers the debt
  kNotRepaidInYears,    // a repayment plan that would not end within kMaxPlanYears rows
};

struct RemainingDebtResult {
  PeriodOutcome outcome = PeriodOutcome::kDone;
  double instalment = 0;
  double debt = 0;
};

// What the remaining debt refuses before its first period; kDone when the periods can start.
PeriodOutcome CheckRemainingDebtTerms(const MortgageTerms& terms, float years);

// The debt left after `years` of constant instalments; the period count is rounded up and is at
// least one.
RemainingDebtResult ComputeRemainingDebt(const MortgageTerms& terms, float years);

struct RepaymentDurationResult {
  PeriodOutcome outcome = PeriodOutcome::kDone;
  float instalment = 0;
  int periods = 0;  // including the one that takes the debt to or below zero
  float wholeYears = 0;
  float months = 0;  // left over after the whole years; a fraction unless the payments divide 12
};

// What the repayment duration refuses before its first period; kDone when the periods can start.
// A repayment too small to end within kMaxPeriods shows only in the loop itself.
PeriodOutcome CheckRepaymentDurationTerms(const MortgageTerms& terms);

// Steps through the periods until the debt is gone.
RepaymentDurationResult ComputeRepaymentDuration(const MortgageTerms& terms);

}  // namespace kelvorati
