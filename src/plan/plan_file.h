#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "finance/plan/financing_plan.h"

namespace kelvorati::plan {

// A plan file refused: what() is the whole message, "FILE:LINE:COLUMN: reason".
class PlanFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a loan's table stands in its file, for refusals of the computation.
struct SourcePlace {
  int line = 0;
  int column = 0;
};

struct PlanFile {
  std::string path;  // as the user named it
  FinancingPlan plan;
  std::vector<SourcePlace> loanPlaces;  // one per loan
};

// Reads a plan from the TOML text of a file named `path`. Raises PlanFileError.
PlanFile ParsePlanFile(std::string_view text, const std::string& path);

// Reads the file itself. Raises PlanFileError, also for a file that cannot be read.
PlanFile ReadPlanFile(const std::string& path);

// "2027-01" as a month; false for anything else.
bool ParsePlanMonth(std::string_view text, PlanMonth& month);

}  // namespace kelvorati::plan
