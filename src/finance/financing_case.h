#pragma once

#include <string>

namespace kelvorati {

// Calculation 4's record: every value of one financing case, in the order in which the two
// screens enter or compute them. All numbers are single precision, as typed and as stored; all
// amounts are DM. It lives for the whole run: a new start overwrites it field by field.
struct FinancingCase {
  // Cost screen.
  std::string customerName;
  std::string objectName;
  float landCost = 0;
  float developmentCost = 0;
  float buildingCost = 0;
  float garageCost = 0;
  float outdoorCost = 0;
  float transferTax = 0;
  float notaryCost = 0;
  float brokerCost = 0;
  float valuationCost = 0;
  float disagio = 0;
  float interimInterest = 0;
  float loanFee = 0;
  float totalCost = 0;

  // Burden screen: financing means and their conditions (typed, never derived).
  float equity = 0;
  float ownWork = 0;
  float publicRate = 0;
  float publicRepayment = 0;
  float publicAmount = 0;
  float publicMonthly = 0;
  float mortgageRate = 0;
  float mortgageRepayment = 0;
  float mortgageAmount = 0;
  float mortgageMonthly = 0;
  float mortgagePayout = 0;
  float mortgageFixedYears = 0;
  float savingsContract = 0;
  float savingsMonthly = 0;
  float savingsLoanRate = 0;
  float savingsLoanRepayment = 0;
  float savingsBalance = 0;
  float savingsLoan = 0;
  float financingTotal = 0;
  float financingMonthly = 0;

  // Subsidies, income and tax items.
  float subsidyArea = 0;
  float subsidyPerArea = 0;
  float subsidyYear = 0;
  float subsidyMonthly = 0;
  float rentArea = 0;
  float rentPerArea = 0;
  float rentYear = 0;
  float rentMonthly = 0;
  float incomeOld = 0;
  float pricePercent = 0;
  float priceDeduction = 0;
  float landPercent = 0;
  float landDeduction = 0;
  float debtInterest = 0;
  float incomeNew = 0;
  float childCount = 0;
  float childAmount = 0;
  float childTotal = 0;
  float housingBenefitYear = 0;
  float housingBenefitMonthly = 0;
  float runningCosts = 0;
  float burdenWithout = 0;
  float burdenWith = 0;

  // Report.
  float ownFundsTotal = 0;
  float taxSavingTotal = 0;
};

// The computed fields. Each is evaluated in double from the single-precision values it uses, in
// the order written beside it, and rounded once when stored; an overflow is a DosError for the trap.

// totalCost := value + totalCost, as every cost item is entered.
void AddToTotalCost(FinancingCase& c, float value);
// transferTax := totalCost / 100 × 2, when the first five cost items are in: 2 % of those only.
void ComputeTransferTax(FinancingCase& c);
// financingTotal := ownWork + equity + publicAmount + mortgageAmount + savingsBalance + savingsLoan
// (the contract sum is made up of balance and loan, so it is not counted again);
// financingMonthly := mortgageMonthly + publicMonthly + savingsMonthly.
void ComputeFinancingTotals(FinancingCase& c);
// subsidyYear := subsidyPerArea × subsidyArea × 12; subsidyMonthly := subsidyPerArea × subsidyArea.
void ComputeSubsidy(FinancingCase& c);
// rentYear := rentPerArea × rentArea × 12; rentMonthly := rentPerArea × rentArea.
void ComputeRent(FinancingCase& c);
// incomeNew := incomeOld − priceDeduction − landDeduction − debtInterest.
void ComputeIncomeNew(FinancingCase& c);
// childTotal := childAmount × childCount.
void ComputeChildTotal(FinancingCase& c);
// housingBenefitMonthly := housingBenefitYear / 12.
void ComputeHousingBenefitMonthly(FinancingCase& c);
// burdenWithout := financingMonthly − subsidyMonthly − rentMonthly − housingBenefitMonthly;
// burdenWith := burdenWithout + runningCosts.
void ComputeBurden(FinancingCase& c);
// ownFundsTotal := ownWork + equity.
void ComputeOwnFundsTotal(FinancingCase& c);
// taxSavingTotal := priceDeduction + landDeduction + debtInterest + childTotal.
void ComputeTaxSavingTotal(FinancingCase& c);

}  // namespace kelvorati
