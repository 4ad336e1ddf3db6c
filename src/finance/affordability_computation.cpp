#include "finance/affordability_computation.h"

#include <cstddef>

namespace kelvorati {
namespace {

// Rates in quarter percent: page 1 runs from 6 % to 8 %, page 2 from 8 % to 10 %.
constexpr int kRateQuarters[kAffordabilityPages][kAffordabilityRates] = {
    {24, 25, 26, 27, 28, 29, 30, 31, 32}, {32, 33, 34, 35, 36, 37, 38, 39, 40}};
constexpr int kFirstBurdenDm = 700;
constexpr int kBurdenStepDm = 100;

// The cells the printed table has always shown one thousand higher than its own rule gives.
struct RaisedCell {
  int page;
  int burdenDm;
  int rateQuarters;
};
constexpr RaisedCell kRaisedCells[] = {
    {1, 800, 30},  {1, 900, 25}, {1, 900, 29},  {1, 1800, 25},
    {1, 2000, 29}, {2, 700, 37}, {2, 1100, 34}, {2, 1600, 35},
};

// Whole thousands of the loan whose annuity at p % interest plus 1 % repayment is twelve monthly
// burdens: 12 × M / ((p + 1) / 100) / 1000 with p = q / 4 comes to 24 × M / (5 × (q + 4)). Kept in
// integers because the quotient is often a whole number that a double lands just below.
int LoanThousands(int page, int burdenDm, int rateQuarters) {
  int thousands = 24 * burdenDm / (5 * (rateQuarters + 4));
  for (const RaisedCell& cell : kRaisedCells) {
    if (cell.page == page && cell.burdenDm == burdenDm && cell.rateQuarters == rateQuarters) ++thousands;
  }
  return thousands;
}

}  // namespace

std::array<AffordabilityRow, kAffordabilityBurdens> AffordabilityTable(int page) {
  std::array<AffordabilityRow, kAffordabilityBurdens> table{};
  for (int k = 0; k < kAffordabilityBurdens; ++k) {
    AffordabilityRow& row = table[static_cast<size_t>(k)];
    row.burdenDm = kFirstBurdenDm + k * kBurdenStepDm;
    for (int rate = 0; rate < kAffordabilityRates; ++rate) {
      row.loanThousands[static_cast<size_t>(rate)] =
          LoanThousands(page, row.burdenDm, kRateQuarters[page - 1][rate]);
    }
  }
  return table;
}

}  // namespace kelvorati
