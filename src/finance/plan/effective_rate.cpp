// The effective annual rate: the root of the equation of payouts and payments.
#include "finance/plan/effective_rate.h"

#include <algorithm>
#include <cmath>

namespace kelvorati::plan {
namespace {

// The flows' present value at rate x, and its derivative.
void PresentValue(const std::vector<CashFlow>& flows, double x, double& value, double& slope) {
  value = 0;
  slope = 0;
  const double log_base = std::log1p(x);
  for (const CashFlow& flow : flows) {
    const double t = flow.month / 12.0;
    const double amount = static_cast<double>(flow.amount);
    const double discounted = amount * std::exp(-t * log_base);
    value += discounted;
    slope -= t * discounted / (1 + x);
  }
}

}  // namespace

double EffectiveAnnualRate(const std::vector<CashFlow>& flows) {
  // With the payout first and payments after it the present value falls as the rate rises, so one
  // root lies between a rate that makes it positive and one that makes it negative. Newton's steps
  // are taken only while they stay inside that bracket; bisection always closes in.
  double low = -0.99;
  double high = 1.0;
  double value = 0;
  double slope = 0;
  PresentValue(flows, high, value, slope);
  while (value > 0 && high < 1e6) {
    low = high;
    high *= 4;
    PresentValue(flows, high, value, slope);
  }
  double x = (low + high) / 2;
  for (int step = 0; step < 400 && high - low > 1e-15; ++step) {
    PresentValue(flows, x, value, slope);
    if (value == 0) return x;
    if (value > 0) {
      low = x;
    } else {
      high = x;
    }
    const double newton = slope != 0 ? x - value / slope : low;
    x = newton > low && newton < high ? newton : (low + high) / 2;
    if (std::abs(high - low) < 1e-13 * (1 + std::abs(x))) break;
  }
  return x;
}

int RateInHundredths(double rate) {
  // A payout of a few cents against a loan of thousands has a rate beyond any meaning; it is held
  // at a million percent rather than overflowing.
  return static_cast<int>(std::floor(std::clamp(rate, -1.0, 10000.0) * 10000 + 0.5));
}

}  // namespace kelvorati::plan
