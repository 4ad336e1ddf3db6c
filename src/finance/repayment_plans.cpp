#include "finance/repayment_plans.h"

#include "finance/arithmetic.h"

namespace kelvorati {
namespace {

// The figures a regular year leaves for the next one.
struct PlanState {
  float debt = 0;
  float year = 0;
  double annuity = 0;
  double remainingDebt = 0;
  double interestSum = 0;
};

double InterestOn(float debt, float interestRate) {
  return Checked(static_cast<double>(debt) / 100 * interestRate);
}

// The year that clears what the regular years left, which is less than one year's payment. The
// monthly rate stays one twelfth of the last regular payment.
void AddLastYear(const PlanTerms& terms, PlanState& s, RepaymentPlan& plan) {
  PlanRow row;
  row.debt = ToSingle(s.remainingDebt);
  row.repayment = row.debt;
  row.interest = InterestOn(row.debt, terms.interestRate);
  row.monthlyRate = s.annuity / 12;
  row.annuity = Checked(row.repayment + row.interest);
  row.remainingDebt = Checked(row.debt - row.repayment + row.interest);
  row.year = ToSingle(static_cast<double>(s.year) + 1);
  plan.rows.push_back(row);
  plan.interestTotal = Checked(s.interestSum + row.interest);
}

// Runs the regular years, each computed by `year_of`, until the remaining debt is less than that
// year's payment, then the last year.
template <typename RegularYear>
RepaymentPlan RunPlan(const PlanTerms& terms, RegularYear year_of) {
  RepaymentPlan plan;
  plan.startYear = PlanStartYear(terms.startYear);
  plan.outcome = CheckPlanTerms(terms);
  if (plan.outcome != PeriodOutcome::kDone) return plan;

  PlanState s;
  s.debt = terms.mortgage;
  s.year = ToSingle(static_cast<double>(plan.startYear) - 1);
  for (;;) {
    // One row stays free for the last year.
    if (plan.rows.size() + 1 >= static_cast<size_t>(kMaxPlanYears)) {
      plan.rows.clear();
      plan.outcome = PeriodOutcome::kNotRepaidInYears;
      return plan;
    }
    PlanRow row = year_of(s);
    s.year = ToSingle(static_cast<double>(s.year) + 1);
    row.year = s.year;
    row.debt = s.debt;
    s.remainingDebt = row.remainingDebt = Checked(s.debt - row.repayment);
    plan.rows.push_back(row);
    if (!(s.annuity <= s.remainingDebt)) break;
    s.debt = ToSingle(s.remainingDebt);
  }
  AddLastYear(terms, s, plan);
  return plan;
}

}  // namespace

float PlanStartYear(float typed) {
  return typed < 1900 ? ToSingle(static_cast<double>(typed) + 1900) : typed;
}

PeriodOutcome CheckPlanTerms(const PlanTerms& terms) {
  // A negative rate would let the debt grow from the first year on.
  if (!(terms.repaymentRate > 0)) return PeriodOutcome::kNoRepayment;
  return PeriodOutcome::kDone;
}

RepaymentPlan ComputeAnnuityPlan(const PlanTerms& terms) {
  // The two rates are added in single precision before the annuity is formed in double.
  const float rateSum = ToSingle(static_cast<double>(terms.interestRate) + terms.repaymentRate);
  const double annuity = Checked(static_cast<double>(terms.mortgage) / 100 * rateSum);
  const double monthlyRate = annuity / 12;
  return RunPlan(terms, [&](PlanState& s) {
    PlanRow row;
    row.interest = InterestOn(s.debt, terms.interestRate);
    s.interestSum = Checked(s.interestSum + row.interest);
    row.repayment = Checked(annuity - row.interest);
    row.annuity = s.annuity = annuity;
    row.monthlyRate = monthlyRate;
    return row;
  });
}

RepaymentPlan ComputeEqualInstalmentPlan(const PlanTerms& terms) {
  const double repayment = Checked(static_cast<double>(terms.mortgage) / 100 * terms.repaymentRate);
  return RunPlan(terms, [&](PlanState& s) {
    PlanRow row;
    row.interest = InterestOn(s.debt, terms.interestRate);
    row.annuity = s.annuity = Checked(repayment + row.interest);
    s.interestSum = Checked(s.interestSum + row.interest);
    row.monthlyRate = row.annuity / 12;
    row.repayment = repayment;
    return row;
  });
}

}  // namespace kelvorati
