#pragma once

// Calculation 3 apart from its screen: today's value of the present property from its former
// price, the years since and five grades.

namespace kelvorati {

// Calculation 3's record, single precision as typed and stored. Estimating replaces the last three
// grades by the percentages they stand for.
struct ValuationCase {
  float formerPrice = 0;
  float yearsOwned = 0;
  float livingValue = 0;
  float locationGrade = 0;
  float conditionGrade = 0;
  float structureGrade = 0;
  float marketGrade = 0;
  float estimatedValue = 0;
};

// estimatedValue: the price, lifted when it was low, plus 5 % a year, then one percentage step per
// grade. 0 years count as one; grades the table does not know (0, fractions) are used as typed.
void EstimateValue(ValuationCase& c);

}  // namespace kelvorati
