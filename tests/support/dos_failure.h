#pragma once

#include <functional>

#include "base/dos_error.h"

namespace kelvorati::test_support {

// The error an operation raises; one of code 0 where it raises none.
inline DosError FailureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const DosError& error) {
    return error;
  }
  return DosError(0, "no failure");
}

}  // namespace kelvorati::test_support
