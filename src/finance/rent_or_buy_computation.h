#pragma once

// Calculation 1 apart from its screen: 30 years of rent rising by 3 % a year against the interest
// of buying on credit with a constant annuity.

namespace kelvorati {

// Calculation 1's record, set afresh at every start. What the form gives is single precision as
// typed; the annuity and its yearly figures are carried in double.
struct RentOrBuyCase {
  float coldRent = 0;     // the monthly rent as typed; the year's rent from ComputeYearRentAndLoan on
  float flatPrice = 0;    // the price as typed; then the loan, then the debt left
  float tenYearRate = 0;  // percent per year
  float ownCapital = 0;
  float annuityRate = 0;
  float rentTotal = 0;
  double annuity = 0;
  double yearInterest = 0;
  double yearRepayment = 0;
  double remainingDebt = 0;
  double interestSum = 0;
  double interestTotal = 0;
};

// coldRent := 12 × coldRent (the first year's rent); flatPrice := flatPrice − ownCapital (the loan).
void ComputeYearRentAndLoan(RentOrBuyCase& c);

// rentTotal: the rent of 30 years, each year's 3 % above the one before.
void AddUpRent(RentOrBuyCase& c);

// interestTotal: the interest of a constant annuity (rate + 1 % initial repayment) until the debt
// left is smaller than the annuity, plus one more year's interest on that remainder.
void AddUpMortgageInterest(RentOrBuyCase& c);

// What buying saves against renting (negative: what it costs more).
double RentOrBuyEndResult(const RentOrBuyCase& c);

}  // namespace kelvorati
