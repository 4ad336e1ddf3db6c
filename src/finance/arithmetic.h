#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/dos_error.h"

namespace kelvorati {

// Calculations evaluate every expression in double, in the written order of operations, and round
// once when the result is stored into a single-precision variable. Overflow and division by zero
// are run-time errors of the program: these helpers raise them, so the program-wide trap sees
// them as errors outside its message table.

// Stores a double result into a single-precision variable.
inline float ToSingle(double value) {
  if (!std::isfinite(value)) throw DosError(dos_codes::kOverflow, "overflow");
  float stored = static_cast<float>(value);
  if (!std::isfinite(stored)) throw DosError(dos_codes::kOverflow, "overflow");
  return stored;
}

// A double result that must stay finite.
inline double Checked(double value) {
  if (!std::isfinite(value)) throw DosError(dos_codes::kOverflow, "overflow");
  return value;
}

inline double Divide(double dividend, double divisor) {
  if (divisor == 0) throw DosError(dos_codes::kDivisionByZero, "division by zero");
  return Checked(dividend / divisor);
}

// A chart value: the nearest whole DM, a half to the even neighbour (the default rounding mode).
// A value beyond 32 bits is an overflow like any other stored result.
inline int32_t ToChartValue(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max())) {
    throw DosError(dos_codes::kOverflow, "overflow");
  }
  return static_cast<int32_t>(rounded);
}

}  // namespace kelvorati
