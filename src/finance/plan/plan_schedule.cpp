// Monthly schedules of the loans of a financing, their years and key figures.
#include "finance/plan/plan_schedule.h"

#include <algorithm>
#include <map>

#include "finance/plan/effective_rate.h"

namespace kelvorati::plan {

Cents RegularPayment(const LoanTerms& terms) {
  if (terms.monthlyPayment) return *terms.monthlyPayment;
  return MonthlyInterest(terms.amount, terms.nominalRate + terms.initialRepayment.value_or(0));
}

std::vector<ScheduleMonth> LoanMonths(const LoanTerms& terms, PlanMonth start) {
  const Cents regular = RegularPayment(terms);
  const int free_months = terms.repaymentFreeYears * 12;
  // Without a fixed-rate period the first rate holds to the end.
  const int fixed_months = terms.fixedYears ? *terms.fixedYears * 12 : kMaxMonths + 1;
  std::vector<ScheduleMonth> months;
  Cents debt = terms.amount;
  auto special = terms.specialRepayments.begin();
  for (int k = 0; debt > 0; ++k) {
    if (k == kMaxMonths) throw UnpayablePlan("nicht innerhalb von 100 Jahren getilgt");
    ScheduleMonth row;
    row.month = start + k;
    const bool follow_up = k >= fixed_months;
    row.rate = follow_up ? terms.followUpRate.value_or(terms.nominalRate) : terms.nominalRate;
    const Cents rate = follow_up ? terms.followUpPayment.value_or(regular) : regular;
    row.interest = MonthlyInterest(debt, row.rate);
    if (k < free_months) {
      row.payment = row.interest;
    } else if (debt + row.interest <= rate) {
      row.payment = debt + row.interest;  // the last payment: the rest of the debt and its interest
    } else if (rate <= row.interest) {
      throw UnpayablePlan(std::string("die Rate deckt die Zinsen nicht") +
                          (follow_up ? " (nach der Zinsbindung)" : ""));
    } else {
      row.payment = rate;
    }
    row.repayment = row.payment - row.interest;
    debt -= row.repayment;
    while (special != terms.specialRepayments.end() && special->month < row.month) ++special;
    for (; special != terms.specialRepayments.end() && special->month == row.month; ++special) {
      const Cents paid = std::min(special->amount, debt);
      row.special += paid;
      debt -= paid;
    }
    row.debtAfter = debt;
    months.push_back(row);
  }
  return months;
}

namespace {

std::vector<ScheduleYear> Years(const std::vector<ScheduleMonth>& months) {
  std::vector<ScheduleYear> years;
  for (const ScheduleMonth& m : months) {
    if (years.empty() || years.back().year != m.month.Year()) years.push_back({m.month.Year()});
    ScheduleYear& year = years.back();
    year.interest += m.interest;
    year.repayment += m.repayment;
    year.special += m.special;
    year.debtAtEnd = m.debtAfter;
  }
  return years;
}

// The flows of the law's equation: the payout net of Disagio and fees, every payment of the
// fixed-rate period, and the debt left at its end as if paid then. The bank quotes the rate before
// any special repayment is agreed, so they are left out of the schedule it is computed on.
std::vector<CashFlow> EffectiveRateFlows(const LoanTerms& terms, PlanMonth start) {
  LoanTerms regular = terms;
  regular.specialRepayments.clear();
  const std::vector<ScheduleMonth> months = LoanMonths(regular, start);
  size_t counted = months.size();
  if (terms.fixedYears) counted = std::min(counted, static_cast<size_t>(*terms.fixedYears) * 12);
  std::vector<CashFlow> flows{{0, -(PercentOf(terms.amount, terms.payoutPercent) - terms.fees)}};
  for (size_t k = 0; k < counted; ++k) flows.push_back({static_cast<int>(k) + 1, months[k].payment});
  if (counted > 0 && months[counted - 1].debtAfter > 0)
    flows.push_back({static_cast<int>(counted), months[counted - 1].debtAfter});
  return flows;
}

LoanFigures Figures(const LoanTerms& terms, const std::vector<ScheduleMonth>& months,
                    const std::vector<CashFlow>& flows) {
  LoanFigures figures;
  figures.payment = RegularPayment(terms);
  figures.months = static_cast<int>(months.size());
  for (const ScheduleMonth& m : months) {
    figures.totalInterest += m.interest;
    figures.totalSpecial += m.special;
    figures.totalPaid += m.payment + m.special;
  }
  figures.lastPayment = months.back().payment;
  figures.lastMonth = months.back().month;
  if (terms.fixedYears && static_cast<size_t>(*terms.fixedYears) * 12 <= months.size()) {
    const size_t end = static_cast<size_t>(*terms.fixedYears) * 12;
    figures.fixedEnd = months[end - 1].month;
    figures.debtAtFixedEnd = months[end - 1].debtAfter;
    for (size_t k = 0; k < end; ++k) figures.interestToFixedEnd += months[k].interest;
  }
  figures.effectiveRateHundredths = RateInHundredths(EffectiveAnnualRate(flows));
  return figures;
}

std::vector<BurdenStep> Burden(const std::vector<LoanSchedule>& loans, PlanMonth start, PlanMonth last) {
  std::map<int, Cents> by_month;
  for (const LoanSchedule& loan : loans)
    for (const ScheduleMonth& m : loan.months) by_month[m.month.index] += m.payment;
  std::vector<BurdenStep> steps;
  for (PlanMonth m = start; m <= last + 1; m = m + 1) {
    const auto found = by_month.find(m.index);
    const Cents amount = found == by_month.end() ? 0 : found->second;
    if (steps.empty() || steps.back().amount != amount) steps.push_back({m, amount});
  }
  return steps;
}

}  // namespace

FinancingSchedule ComputeFinancing(const FinancingPlan& plan) {
  FinancingSchedule result;
  result.plan = plan;
  std::vector<CashFlow> all_flows;
  for (const LoanTerms& terms : plan.loans) {
    LoanSchedule loan;
    loan.terms = terms;
    try {
      loan.months = LoanMonths(terms, plan.start);
      const std::vector<CashFlow> flows = EffectiveRateFlows(terms, plan.start);
      all_flows.insert(all_flows.end(), flows.begin(), flows.end());
      loan.years = Years(loan.months);
      loan.figures = Figures(terms, loan.months, flows);
    } catch (const UnpayablePlan& error) {
      throw UnpayablePlan("Darlehen \"" + terms.name + "\": " + error.what(),
                          static_cast<int>(result.loans.size()));
    }
    result.totalAmount += terms.amount;
    result.totalInterest += loan.figures.totalInterest;
    result.totalSpecial += loan.figures.totalSpecial;
    result.totalPaid += loan.figures.totalPaid;
    if (loan.figures.fixedEnd) {
      result.debtAtFixedEnds += loan.figures.debtAtFixedEnd;
      result.interestToFixedEnds += loan.figures.interestToFixedEnd;
    }
    result.lastMonth = std::max(result.lastMonth, loan.figures.lastMonth);
    result.loans.push_back(std::move(loan));
  }
  if (!result.loans.empty()) {
    std::stable_sort(all_flows.begin(), all_flows.end(),
                     [](const CashFlow& a, const CashFlow& b) { return a.month < b.month; });
    result.effectiveRateHundredths = RateInHundredths(EffectiveAnnualRate(all_flows));
    result.burden = Burden(result.loans, plan.start, result.lastMonth);
  }
  return result;
}

}  // namespace kelvorati::plan
