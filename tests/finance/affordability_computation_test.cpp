#include "finance/affordability_computation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvorati {
namespace {

// Every cell against the rule worked out in real numbers: the loan whose annuity at p % interest
// plus 1 % repayment is twelve monthly burdens, truncated to thousands. Only the eight cells the
// printed table always had one thousand higher differ, and by one.
TEST(AffordabilityComputation, EveryCellIsTheRuleButEightOneHigher) {
  int raised = 0;
  for (int page = 1; page <= kAffordabilityPages; ++page) {
    const auto table = AffordabilityTable(page);
    for (int row = 0; row < kAffordabilityBurdens; ++row) {
      const AffordabilityRow& r = table[static_cast<size_t>(row)];
      EXPECT_EQ(r.burdenDm, 700 + 100 * row);
      for (int k = 0; k < kAffordabilityRates; ++k) {
        const double rate = (page == 1 ? 6 : 8) + 0.25 * k;
        const double loan = 12.0 * r.burdenDm / ((rate + 1) / 100);
        const int rule = static_cast<int>(std::floor(loan / 1000 + 1e-9));
        const int shown = r.loanThousands[static_cast<size_t>(k)];
        EXPECT_TRUE(shown == rule || shown == rule + 1) << page << " " << r.burdenDm << " " << rate;
        raised += shown - rule;
      }
    }
  }
  EXPECT_EQ(raised, 8);
}

}  // namespace
}  // namespace kelvorati
