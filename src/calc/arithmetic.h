#pragma once

#include <cmath>

#include "platform/dos_error.h"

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

}  // namespace kelvorati
