#pragma once

// Calculation 2 apart from its screen: the two fixed tables of the loan a monthly burden carries.

#include <array>

namespace kelvorati {

inline constexpr int kAffordabilityPages = 2;
inline constexpr int kAffordabilityRates = 9;     // columns of a page
inline constexpr int kAffordabilityBurdens = 14;  // rows of a page

// One monthly burden and the loan it carries at each of the page's rates, in whole thousands DM.
struct AffordabilityRow {
  int burdenDm = 0;
  std::array<int, kAffordabilityRates> loanThousands{};
};

// Page 1 runs from 6 % to 8 % in quarter percent, page 2 from 8 % to 10 %; the burdens from 700 DM
// to 2000 DM in steps of 100 DM. Each cell is the loan whose annuity at the rate plus 1 % repayment
// is twelve monthly burdens, truncated to thousands, but for the eight cells the printed table has
// always shown one thousand higher.
std::array<AffordabilityRow, kAffordabilityBurdens> AffordabilityTable(int page);

}  // namespace kelvorati
