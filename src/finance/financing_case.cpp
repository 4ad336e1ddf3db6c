#include "finance/financing_case.h"

#include "finance/arithmetic.h"

namespace kelvorati {
namespace {

double D(float value) {
  return static_cast<double>(value);
}

}  // namespace

void AddToTotalCost(FinancingCase& c, float value) {
  c.totalCost = ToSingle(D(value) + c.totalCost);
}

void ComputeTransferTax(FinancingCase& c) {
  c.transferTax = ToSingle(D(c.totalCost) / 100 * 2);
}

void ComputeFinancingTotals(FinancingCase& c) {
  c.financingTotal = ToSingle(D(c.ownWork) + c.equity + c.publicAmount + c.mortgageAmount + c.savingsBalance +
                              c.savingsLoan);
  c.financingMonthly = ToSingle(D(c.mortgageMonthly) + c.publicMonthly + c.savingsMonthly);
}

void ComputeSubsidy(FinancingCase& c) {
  c.subsidyYear = ToSingle(D(c.subsidyPerArea) * c.subsidyArea * 12);
  c.subsidyMonthly = ToSingle(D(c.subsidyPerArea) * c.subsidyArea);
}

void ComputeRent(FinancingCase& c) {
  c.rentYear = ToSingle(D(c.rentPerArea) * c.rentArea * 12);
  c.rentMonthly = ToSingle(D(c.rentPerArea) * c.rentArea);
}

void ComputeIncomeNew(FinancingCase& c) {
  c.incomeNew = ToSingle(D(c.incomeOld) - c.priceDeduction - c.landDeduction - c.debtInterest);
}

void ComputeChildTotal(FinancingCase& c) {
  c.childTotal = ToSingle(D(c.childAmount) * c.childCount);
}

void ComputeHousingBenefitMonthly(FinancingCase& c) {
  c.housingBenefitMonthly = ToSingle(D(c.housingBenefitYear) / 12);
}

void ComputeBurden(FinancingCase& c) {
  c.burdenWithout =
      ToSingle(D(c.financingMonthly) - c.subsidyMonthly - c.rentMonthly - c.housingBenefitMonthly);
  c.burdenWith = ToSingle(D(c.burdenWithout) + c.runningCosts);
}

void ComputeOwnFundsTotal(FinancingCase& c) {
  c.ownFundsTotal = ToSingle(D(c.ownWork) + c.equity);
}

void ComputeTaxSavingTotal(FinancingCase& c) {
  c.taxSavingTotal = ToSingle(D(c.priceDeduction) + c.landDeduction + c.debtInterest + c.childTotal);
}

}  // namespace kelvorati
