#pragma once

// The screens calculations 7 and 8 share around their different computations: the choice screen,
// the form, the plan on the screen with its paging and summary, the printed plan and the chart
// values. Only the titles, the introduction, the computation and the chart action differ.

#include <array>
#include <optional>
#include <string_view>

#include "finance/repayment_plans.h"
#include "shell/entry_points.h"

namespace kelvorati {
struct Program;

struct RepaymentPlanKind {
  const Calculation& calculation;  // its entry point (the choice screen), title and chart
  int choice_title_col;
  int form_title_col;
  std::array<std::string_view, 5> introduction;  // UTF-8, rows 7 to 11 of the choice screen
  RepaymentPlan (*compute)(const PlanTerms& terms);
  // G, on the choice screen and after a plan.
  std::optional<EntryPoint> (*chart)(Program& program);
};

// The choice screen and the key loop of the schedule frame.
EntryPoint RunRepaymentPlan(Program& program, const RepaymentPlanKind& kind);

// The four form fields as numbers.
PlanTerms ReadPlanTerms(const Program& program);

// Chart slots 1 and 2 from the latest plan of either calculation, in whole DM: its interest total
// and its mortgage.
void SetPlanChartValues(Program& program);
// The labels and the title of those two slots; the chart screen comes next.
EntryPoint HandPlanToChart(Program& program, const Calculation& calculation);

}  // namespace kelvorati
