#include "finance/valuation_computation.h"

#include "finance/arithmetic.h"

namespace kelvorati {
namespace {

// The percentage a grade of condition, state of repair or market stands for. Grades the table
// does not know (0, fractions) are used as typed, so a 0 makes the whole value 0.
float GradePercentage(float grade, float for_grade_1) {
  if (grade == 1) return for_grade_1;
  if (grade == 2) return 98;
  if (grade == 3) return 100;
  if (grade > 3) return 101;
  return grade;
}

// Applies one percentage step, rounded to single precision like every stored result.
float Percent(float value, double percentage) {
  return ToSingle(static_cast<double>(value) / 100 * percentage);
}

}  // namespace

void EstimateValue(ValuationCase& c) {
  if (c.yearsOwned == 0) c.yearsOwned = 1;
  // Older, cheaper purchases are lifted first, the second surcharge tested on the raised price.
  if (c.formerPrice < 300000) c.formerPrice = ToSingle(static_cast<double>(c.formerPrice) + 10000);
  if (c.formerPrice < 200000) c.formerPrice = ToSingle(static_cast<double>(c.formerPrice) + 20000);
  if (c.livingValue > 4) c.livingValue = 4;

  const double price = c.formerPrice;
  c.estimatedValue = ToSingle(c.yearsOwned * (price / 100 * 5) + price);
  const double living = c.livingValue;
  c.estimatedValue = Percent(c.estimatedValue, living / 100 + 100 + living);
  c.estimatedValue = Percent(c.estimatedValue, 100 + static_cast<double>(c.locationGrade));

  c.conditionGrade = GradePercentage(c.conditionGrade, 90);
  c.estimatedValue = Percent(c.estimatedValue, c.conditionGrade);
  c.structureGrade = GradePercentage(c.structureGrade, 80);
  c.estimatedValue = Percent(c.estimatedValue, c.structureGrade);
  c.marketGrade = GradePercentage(c.marketGrade, 90);
  c.estimatedValue = Percent(c.estimatedValue, c.marketGrade);
}

}  // namespace kelvorati
