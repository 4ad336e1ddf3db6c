#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "finance/plan/financing_plan.h"

namespace kelvorati::plan {

// A plan that cannot be paid as given: the payment does not cover the interest, or the debt is not
// repaid within kMaxMonths.
class UnpayablePlan : public std::runtime_error {
 public:
  explicit UnpayablePlan(const std::string& reason, int loan = -1) : std::runtime_error(reason), loan_(loan) {}
  // The loan of the financing, counted from 0, or -1 where a single loan's months were asked for.
  int Loan() const { return loan_; }

 private:
  int loan_;
};

inline constexpr int kMaxMonths = 100 * 12;

// One month of a loan. payment = interest + repayment; the special repayment comes on top.
struct ScheduleMonth {
  PlanMonth month;
  RatePercent rate = 0;  // the nominal rate of the month
  Cents payment = 0;
  Cents interest = 0;
  Cents repayment = 0;
  Cents special = 0;
  Cents debtAfter = 0;
};

// One calendar year of a loan.
struct ScheduleYear {
  int year = 0;
  Cents interest = 0;
  Cents repayment = 0;
  Cents special = 0;
  Cents debtAtEnd = 0;
};

// The key figures of one loan.
struct LoanFigures {
  Cents payment = 0;  // the regular monthly rate (after the repayment-free years)
  std::optional<PlanMonth> fixedEnd;  // the last month of the fixed-rate period, if it ends before the debt
  Cents debtAtFixedEnd = 0;           // with fixedEnd: the remaining debt then
  Cents interestToFixedEnd = 0;       // with fixedEnd: the interest paid until then
  int months = 0;                     // the number of payments
  Cents totalInterest = 0;
  Cents totalSpecial = 0;
  Cents totalPaid = 0;  // payments and special repayments
  Cents lastPayment = 0;
  PlanMonth lastMonth;
  int effectiveRateHundredths = 0;  // the effective annual rate in hundredths of a percent
};

struct LoanSchedule {
  LoanTerms terms;
  std::vector<ScheduleMonth> months;
  std::vector<ScheduleYear> years;
  LoanFigures figures;
};

// A change of the monthly burden of the whole financing: from `from` on, the payments add up to
// `amount` (special repayments not counted).
struct BurdenStep {
  PlanMonth from;
  Cents amount = 0;
};

struct FinancingSchedule {
  FinancingPlan plan;
  std::vector<LoanSchedule> loans;
  std::vector<BurdenStep> burden;  // the last step is 0.00 in the month after the last payment
  Cents totalAmount = 0;
  Cents totalInterest = 0;
  Cents totalSpecial = 0;
  Cents totalPaid = 0;
  Cents debtAtFixedEnds = 0;      // the remaining debts of the loans whose fixed period ends first
  Cents interestToFixedEnds = 0;  // the interest paid by each loan until its fixed period ends
  PlanMonth lastMonth;
  int effectiveRateHundredths = 0;  // of all loans' payments together
};

// The regular monthly rate: amount × (nominal rate + initial repayment) / 1200 to the cent, or the
// amount given.
Cents RegularPayment(const LoanTerms& terms);

// The months of a loan from `start` until it is repaid. Raises UnpayablePlan.
std::vector<ScheduleMonth> LoanMonths(const LoanTerms& terms, PlanMonth start);

// The whole financing: every loan's months, years and key figures, the burden and the totals.
// Raises UnpayablePlan, naming the loan.
FinancingSchedule ComputeFinancing(const FinancingPlan& plan);

}  // namespace kelvorati::plan
