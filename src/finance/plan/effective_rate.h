#pragma once

#include <vector>

#include "finance/plan/plan_money.h"

namespace kelvorati::plan {

// A payment of a loan `month` months after its payout (payouts with a negative amount).
struct CashFlow {
  int month = 0;
  Cents amount = 0;
};

// The annual rate X that sets the payouts equal to the payments, each discounted by (1 + X)^-t with
// t = months / 12 (twelve equal months a year, as the law's annex counts them), as a fraction
// (0.0356 for 3.56 %). Found by bisection guarded Newton steps; the flows must hold a payout first
// and payments after it.
double EffectiveAnnualRate(const std::vector<CashFlow>& flows);

// The rate in hundredths of a percent, halves up: 0.035567 gives 356; held within −100 % and
// 1,000,000 %.
int RateInHundredths(double rate);

}  // namespace kelvorati::plan
