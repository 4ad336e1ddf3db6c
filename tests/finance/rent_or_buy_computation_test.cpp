#include "finance/rent_or_buy_computation.h"

#include <gtest/gtest.h>

#include "base/number_format.h"

namespace kelvorati {
namespace {

RentOrBuyCase Computed(float rent, float price, float rate, float equity) {
  RentOrBuyCase c;
  c.coldRent = rent;
  c.flatPrice = price;
  c.tenYearRate = rate;
  c.ownCapital = equity;
  ComputeYearRentAndLoan(c);
  AddUpRent(c);
  AddUpMortgageInterest(c);
  return c;
}

// Rent 1000, price 300000, 8 %, equity 60000: a loan of 240000 and an annuity of 9 % of it. The
// record ends on the last remainder, which is smaller than the annuity, and on the rent of the
// 31st year.
TEST(RentOrBuyComputation, WorkedExampleLeavesTheRecordOnTheLastYear) {
  const RentOrBuyCase c = Computed(1000, 300000, 8, 60000);
  EXPECT_EQ(FormatMask(c.rentTotal, "########.##"), "  570905.06");
  EXPECT_EQ(FormatMask(c.interestTotal, "########.##"), "  376881.73");
  EXPECT_EQ(FormatMask(RentOrBuyEndResult(c), "########.##"), "  194023.33");
  EXPECT_EQ(c.annuityRate, 9);
  EXPECT_EQ(c.annuity, 21600);
  EXPECT_GT(c.flatPrice, 0);
  EXPECT_LT(c.flatPrice, c.annuity);
  EXPECT_EQ(FormatMask(c.coldRent, "########.##"), "   29127.15");  // 12000 × 1.03^30
}

// No loan: the annuity is 0 and the debt never changes; the loop ends after one pass instead of
// running forever.
TEST(RentOrBuyComputation, NoLoanEndsWithoutInterest) {
  const RentOrBuyCase c = Computed(1000, 300000, 8, 300000);
  EXPECT_EQ(c.flatPrice, 0);
  EXPECT_EQ(c.interestTotal, 0);
  EXPECT_EQ(RentOrBuyEndResult(c), c.rentTotal);
}

}  // namespace
}  // namespace kelvorati
