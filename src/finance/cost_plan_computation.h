#pragma once

// Calculation 5 apart from its screen: the total of a new home's cost plan and the four groups its
// chart shows.

#include <array>
#include <cstdint>

namespace kelvorati {

// Calculation 5's record, single precision as typed and stored; amounts in DM.
struct CostPlanCase {
  float landPrice = 0;
  float acquisitionCosts = 0;
  float siteCosts = 0;
  float constructionCosts = 0;
  float gardenCosts = 0;
  float incidentalCosts = 0;
  float planTotal = 0;
};

// planTotal: the six amounts added up in double and rounded once.
void ComputePlanTotal(CostPlanCase& c);

// The chart's four groups in whole DM: land and acquisition, site, construction, garden and
// incidental costs.
std::array<int32_t, 4> CostPlanChartValues(const CostPlanCase& c);

}  // namespace kelvorati
