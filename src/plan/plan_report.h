#pragma once

#include <string>
#include <vector>

#include "finance/plan/plan_money.h"
#include "finance/plan/plan_month.h"
#include "plan/plan_run.h"

namespace kelvorati::plan {

// An amount as the report shows it: "228.283,70".
std::string GermanAmount(Cents cents);
// A rate in hundred-thousandths of a percent with two to five decimals: "3,50", "3,125".
std::string GermanPercent(RatePercent rate);
// "12/2036".
std::string MonthText(PlanMonth month);
// "29 Jahre", "29 Jahre, 2 Monate".
std::string TermText(int months);

// The report of one plan, in lines of at most 80 characters: per loan its key figures, the
// financing's burden and totals, then a yearly table per loan.
std::vector<std::string> PlanReportLines(const PlanRun& run);
// The key figures of several plans side by side, one column a plan (three columns to a block).
std::vector<std::string> ComparisonLines(const std::vector<PlanRun>& runs);

// The lines as text, each ending with a line feed.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace kelvorati::plan
