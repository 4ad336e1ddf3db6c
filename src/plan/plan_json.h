#pragma once

#include <string>
#include <vector>

#include "plan/plan_run.h"

namespace kelvorati::plan {

// Every figure of the report and the monthly schedule of each loan, as JSON. Amounts are euros
// (numbers with at most two decimals), rates percent, months "YYYY-MM".
std::string PlanJson(const std::vector<PlanRun>& runs);

}  // namespace kelvorati::plan
