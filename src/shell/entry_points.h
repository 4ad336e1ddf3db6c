#pragma once

#include <array>
#include <span>

namespace kelvorati {

struct Program;

// A place control jumps to: the function that runs there, which returns the next one. One loop runs
// them, so no jump grows the stack.
struct EntryPoint {
  using Function = EntryPoint (*)(Program&);
  Function run = nullptr;  // none: the program ends

  constexpr EntryPoint() = default;
  constexpr EntryPoint(Function function) : run(function) {}
  friend bool operator==(const EntryPoint&, const EntryPoint&) = default;

  // The shell's own places; each calculation is reached through its row of the calculation table.
  static const EntryPoint StartUp;            // defaults, clock event, then as RestartAfterError
  static const EntryPoint RestartAfterError;  // after an error, too: text mode, cleared screen, menu
  static const EntryPoint MainMenu;
  static const EntryPoint ShowInfoText;
  static const EntryPoint ChartScreen;
  static const EntryPoint Quit;
};

// One calculation as the shell sees it: its key and texts in the menu, its title, where it starts,
// and what its chart is called. Texts are UTF-8.
struct Calculation {
  char key;                // its digit in the menu and on the chart screen
  const char* menu_item;   // what the menu bar repaints: 34 characters, items 1 to 5 carry the "*"
  const char* menu_drawn;  // what the menu is first drawn with, which the item covers at once
  const char* title;       // its title in row 3; none where its framed screen carries the title
  EntryPoint entry;
  const char* chart_title = nullptr;  // none: nothing to chart
  std::array<const char*, 4> chart_labels{};
};

// The calculations in the order of the menu's rows, and where an information text opened from the
// valuation form goes back to.
struct CalculationTable {
  std::span<const Calculation* const> rows;
  EntryPoint valuation_form;
};

// The calculation a digit key leads to, in the menu and on the chart screen; the menu for a digit
// no calculation has.
EntryPoint CalculationForDigit(const Program& program, char digit);

}  // namespace kelvorati
