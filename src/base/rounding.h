#pragma once

#include <algorithm>
#include <cmath>

namespace kelvorati {

// Beyond any screen or page by far, and small enough that sums and products of a few rounded values
// stay inside int.
inline constexpr double kRoundingLimit = 1e8;

// A double to the nearest integer the way the run-time rounds: a half goes to the even neighbour.
// Drawing code passes whatever a scale or a slot makes of its figures, so not-a-number gives 0 and
// anything beyond ±kRoundingLimit is held there.
inline int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(value, -kRoundingLimit, kRoundingLimit)));
}

}  // namespace kelvorati
