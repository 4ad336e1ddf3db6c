#pragma once

namespace kelvorati {

struct Program;

// The places control jumps to. Every entry point is a function that returns the next one; one loop
// runs them, so no jump grows the stack.
enum class EntryPoint {
  StartUp,             // the start: defaults, clock event, then as RestartAfterError
  RestartAfterError,   // after an error, too: text mode, cleared screen, menu
  MainMenu,
  RentOrBuy,           // 1
  Affordability,       // 2
  Valuation,           // 3
  ValuationForm,       // 3, continued at its form after an information text
  Financing,           // 4
  CostPlan,            // 5
  BuildingSavings,     // 6
  AnnuityPlan,         // 7
  EqualInstalmentPlan, // 8
  RemainingDebt,       // 9
  RepaymentDuration,   // 0
  ShowInfoText,
  ChartScreen,
  Quit,
};

using EntryPointFunction = EntryPoint (*)(Program&);
// The function that runs at an entry point; the table lives with the program's start, which knows
// every screen.
using EntryPointTable = EntryPointFunction (*)(EntryPoint);

// The calculation a digit key leads to, in the menu and on the chart screen.
EntryPoint CalculationForDigit(char digit);

}  // namespace kelvorati
