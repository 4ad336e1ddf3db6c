#include "finance/cost_plan_computation.h"

#include <gtest/gtest.h>

namespace kelvorati {
namespace {

// Beyond 2^24 a single-precision sum taken step by step would lose each added 1; the amounts are
// added in double and rounded once.
TEST(CostPlanComputation, SumsAreTakenInDoubleAndRoundedOnce) {
  CostPlanCase c{16777216, 1, 0, 0, 1, 0};
  ComputePlanTotal(c);
  EXPECT_EQ(c.planTotal, 16777218);
  const std::array<int32_t, 4> groups = CostPlanChartValues(c);
  EXPECT_EQ(groups, (std::array<int32_t, 4>{16777217, 0, 0, 1}));
}

}  // namespace
}  // namespace kelvorati
