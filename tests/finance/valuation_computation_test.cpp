#include "finance/valuation_computation.h"

#include <gtest/gtest.h>

namespace kelvorati {
namespace {

// 200000 DM ten years ago, living value 3, location 2, condition 2, state of repair 3, market 1.
// The record keeps the lifted price and the percentages the last three grades stood for.
TEST(ValuationComputation, WorkedExampleKeepsTheLiftedPriceAndThePercentages) {
  ValuationCase c{200000, 10, 3, 2, 2, 3, 1};
  EstimateValue(c);
  EXPECT_EQ(c.estimatedValue, 291973.1875f);  // shown as 291973
  EXPECT_EQ(c.formerPrice, 210000);           // below 300000 only: not lifted a second time
  EXPECT_EQ(c.conditionGrade, 98);
  EXPECT_EQ(c.structureGrade, 100);
  EXPECT_EQ(c.marketGrade, 90);
}

TEST(ValuationComputation, NoYearsCountAsOneAndLivingValueStopsAtFour) {
  ValuationCase c{300000, 0, 9, 0, 3, 3, 3};
  EstimateValue(c);
  EXPECT_EQ(c.yearsOwned, 1);
  EXPECT_EQ(c.livingValue, 4);
}

}  // namespace
}  // namespace kelvorati
