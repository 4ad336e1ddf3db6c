#include "finance/mortgage_periods.h"

#include <cmath>

#include "finance/arithmetic.h"

namespace kelvorati {
namespace {

float PeriodRate(float ratePercent, float paymentsPerYear) {
  return ToSingle(Divide(Divide(ratePercent, paymentsPerYear), 100));
}

}  // namespace

PeriodOutcome CheckRemainingDebtTerms(const MortgageTerms& terms, float years) {
  if (terms.paymentsPerYear == 0) return PeriodOutcome::kNoPaymentsPerYear;
  if (ToSingle(static_cast<double>(terms.paymentsPerYear) * years) > kMaxPeriods) {
    return PeriodOutcome::kTooManyPeriods;
  }
  return PeriodOutcome::kDone;
}

RemainingDebtResult ComputeRemainingDebt(const MortgageTerms& terms, float years) {
  RemainingDebtResult result;
  result.outcome = CheckRemainingDebtTerms(terms, years);
  if (result.outcome != PeriodOutcome::kDone) return result;
  const float periodCount = ToSingle(static_cast<double>(terms.paymentsPerYear) * years);

  const float periodRate = PeriodRate(terms.interestRate, terms.paymentsPerYear);
  const float periodRepaymentRate = PeriodRate(terms.repaymentRate, terms.paymentsPerYear);
  // The instalment and the debt are carried in double; only each period's interest and
  // repayment are rounded to single precision, which is what the remaining debt is known by.
  const double instalment = Checked((static_cast<double>(periodRepaymentRate) + periodRate) * terms.mortgage);
  double debt = terms.mortgage;
  float counter = 1;
  do {
    const float interest = ToSingle(periodRate * debt);
    const float repayment = ToSingle(instalment - interest);
    debt = Checked(debt - repayment);
    counter = ToSingle(static_cast<double>(counter) + 1);
  } while (static_cast<double>(periodCount) + 1 > counter);

  result.instalment = instalment;
  result.debt = debt;
  return result;
}

PeriodOutcome CheckRepaymentDurationTerms(const MortgageTerms& terms) {
  if (terms.paymentsPerYear == 0) return PeriodOutcome::kNoPaymentsPerYear;
  if (terms.repaymentRate == 0) return PeriodOutcome::kNoRepayment;
  return PeriodOutcome::kDone;
}

RepaymentDurationResult ComputeRepaymentDuration(const MortgageTerms& terms) {
  RepaymentDurationResult result;
  result.outcome = CheckRepaymentDurationTerms(terms);
  if (result.outcome != PeriodOutcome::kDone) return result;

  const float periodRate = PeriodRate(terms.interestRate, terms.paymentsPerYear);
  const float periodRepaymentRate = PeriodRate(terms.repaymentRate, terms.paymentsPerYear);
  const float instalment = ToSingle((static_cast<double>(periodRepaymentRate) + periodRate) * terms.mortgage);
  const float firstInterest = ToSingle(static_cast<double>(periodRate) * terms.mortgage);
  float debt = terms.mortgage;
  int periods = 0;
  do {
    if (periods == kMaxPeriods) {
      // A repayment too small to move the single-precision debt would never end the loop.
      result.outcome = PeriodOutcome::kNotRepaidInPeriods;
      return result;
    }
    const float interest = ToSingle(static_cast<double>(periodRate) * debt);
    const float repayment = ToSingle(static_cast<double>(periodRepaymentRate) * terms.mortgage +
                                     (static_cast<double>(firstInterest) - interest));
    debt = ToSingle(static_cast<double>(debt) - repayment);
    ++periods;
  } while (debt > 0);

  const float years = ToSingle(Divide(periods, terms.paymentsPerYear));
  const float wholeYears = std::floor(years);
  result.instalment = instalment;
  result.periods = periods;
  result.wholeYears = wholeYears;
  result.months = ToSingle(Divide((periods - static_cast<double>(terms.paymentsPerYear) * wholeYears) * 12,
                                  terms.paymentsPerYear));
  return result;
}

}  // namespace kelvorati
