#include "finance/cost_plan_computation.h"

#include "finance/arithmetic.h"

namespace kelvorati {

void ComputePlanTotal(CostPlanCase& c) {
  c.planTotal = ToSingle(static_cast<double>(c.acquisitionCosts) + c.landPrice + c.siteCosts +
                         c.constructionCosts + c.gardenCosts + c.incidentalCosts);
}

std::array<int32_t, 4> CostPlanChartValues(const CostPlanCase& c) {
  return {ToChartValue(static_cast<double>(c.acquisitionCosts) + c.landPrice), ToChartValue(c.siteCosts),
          ToChartValue(c.constructionCosts),
          ToChartValue(static_cast<double>(c.incidentalCosts) + c.gardenCosts)};
}

}  // namespace kelvorati
