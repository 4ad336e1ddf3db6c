/*
 * Works through one RentOrBuyCase that the steps rewrite in place. ComputeYearRentAndLoan must
 * come first and run once, since a second call would multiply the rent by 12 and deduct ownCapital
 * again. AddUpRent and AddUpMortgageInterest then use up coldRent and flatPrice, and
 * RentOrBuyEndResult reads only the two totals.
 */
#include "finance/rent_or_buy_computation.h"

#include "finance/arithmetic.h"

namespace kelvorati {
namespace {

constexpr int kRentYears = 30;

}  // namespace

void ComputeYearRentAndLoan(RentOrBuyCase& c) {
  c.coldRent = ToSingle(12 * static_cast<double>(c.coldRent));
  c.flatPrice = ToSingle(static_cast<double>(c.flatPrice) - c.ownCapital);
}

// Every step is stored in single precision.
void AddUpRent(RentOrBuyCase& c) {
  for (int year = 1; year <= kRentYears; ++year) {
    c.rentTotal = ToSingle(static_cast<double>(c.coldRent) + c.rentTotal);
    // Raised after the adding, so the first year counts unraised: 6000 is added, then 6180 for the
    // second year.
    c.coldRent = ToSingle(static_cast<double>(c.coldRent) / 100 * 3 + c.coldRent);
  }
}

void AddUpMortgageInterest(RentOrBuyCase& c) {
  c.annuityRate = ToSingle(1 + static_cast<double>(c.tenYearRate));
  // A loan of 100000 at 7 % gives 8000 a year: 7000 interest and 1000 repayment at first, leaving
  // 99000.
  c.annuity = Checked(static_cast<double>(c.flatPrice) / 100 * c.annuityRate);
  c.interestSum = 0;
  for (;;) {
    c.yearInterest = Checked(static_cast<double>(c.flatPrice) / 100 * c.tenYearRate);
    c.interestSum = Checked(c.yearInterest + c.interestSum);
    c.yearRepayment = Checked(c.annuity - c.yearInterest);
    c.remainingDebt = Checked(c.flatPrice - c.yearRepayment);
    float stored = ToSingle(c.remainingDebt);
    // A loan of 0 pays nothing and would never shrink; stop once the debt no longer changes.
    bool shrinking = stored != c.flatPrice;
    c.flatPrice = stored;
    if (!(c.annuity <= c.remainingDebt) || !shrinking) break;
  }
  c.yearInterest = Checked(static_cast<double>(c.flatPrice) / 100 * c.tenYearRate);
  c.interestTotal = Checked(c.yearInterest + c.interestSum);
}

double RentOrBuyEndResult(const RentOrBuyCase& c) {
  return c.rentTotal - c.interestTotal;
}

}  // namespace kelvorati
