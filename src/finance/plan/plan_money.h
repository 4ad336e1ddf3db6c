#pragma once

#include <cstdint>

namespace kelvorati::plan {

// Amounts in whole cents, so that every figure of a plan adds up to the cent on every machine.
using Cents = int64_t;

// A percentage a year in hundred-thousandths of a percent: 3.5 % is 350000. Five decimals cover
// every rate a bank quotes, and keep the interest of a month an exact integer quotient.
using RatePercent = int64_t;
inline constexpr RatePercent kRateUnitsPerPercent = 100000;

// numerator / denominator to the nearest integer, halves away from zero (denominator > 0). The
// numerator is a product of cents and rate units, which may pass what int64 holds.
inline int64_t DivideRounded(__int128 numerator, __int128 denominator) {
  const __int128 magnitude = numerator < 0 ? -numerator : numerator;
  const __int128 quotient = (2 * magnitude + denominator) / (2 * denominator);
  return static_cast<int64_t>(numerator < 0 ? -quotient : quotient);
}

// A month's interest: debt × rate / 1200 to the cent, halves away from zero. With the rate in
// hundred-thousandths of a percent that is debt × units / (1200 × 100000), computed exactly.
inline Cents MonthlyInterest(Cents debt, RatePercent rate) {
  return DivideRounded(static_cast<__int128>(debt) * rate, static_cast<__int128>(1200) * kRateUnitsPerPercent);
}

// The share `percent` of an amount to the cent (the payout of a loan with a Disagio).
inline Cents PercentOf(Cents amount, RatePercent percent) {
  return DivideRounded(static_cast<__int128>(amount) * percent, static_cast<__int128>(100) * kRateUnitsPerPercent);
}

}  // namespace kelvorati::plan
