// The main menu: the panel of ten calculations, the information texts and quitting.
#include <algorithm>
#include <string>

#include "base/cp437.h"
#include "screen/line_output.h"
#include "shell/menu_table.h"
#include "shell/shell_screens.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

// Item k counts from 1, so items 1 to 10 land in rows 12 to 21.
void WriteItem(Program& program, int k, Colour foreground, Colour background) {
  WriteAt(program.text(), 11 + k, 4, foreground, background, program.MenuItems[k]);
}

void Highlight(Program& program) {
  WriteItem(program, program.MenuSelection, Colour::Black, Colour::Cyan);
  program.text().SetColour(Colour::Yellow, Colour::Blue);
  program.text().Locate(23, 11);
}

void Beep(Program& program) { program.platform.Tone(2000, 1); }

}  // namespace

// The first row with the digit wins; the search needs no order in the table.
EntryPoint CalculationForDigit(const Program& program, char digit) {
  for (const Calculation* calculation : program.calculations.rows) {
    if (calculation->key == digit) return calculation->entry;
  }
  return EntryPoint::MainMenu;
}

EntryPoint MainMenu(Program& program) {
  program.screen.StopClock();
  DrawMainMenuScreen(program);
  const auto& rows = program.calculations.rows;
  // The panel has ten rows; a shorter table leaves the remaining slots of MenuItems as they were.
  const int items = static_cast<int>(std::min<size_t>(rows.size(), 10));
  for (int k = 1; k <= items; ++k) program.MenuItems[k] = cp437::FromUtf8(rows[k - 1]->menu_item);
  program.MenuSelection = 1;
  for (int k = 1; k <= 10; ++k) WriteItem(program, k, Colour::Yellow, Colour::Blue);
  Highlight(program);

  for (;;) {
    Key key = program.platform.PollUntilKey();
    // A digit starts its calculation without moving the bar. One that no calculation has returns
    // MainMenu, which draws the menu afresh with item 1 selected.
    if (!key.IsExtended() && key.code >= '0' && key.code <= '9') return CalculationForDigit(program, static_cast<char>(key.code));
    // On a row beyond the table Enter matches nothing further down either, and the loop waits for
    // the next key.
    if (key == keys::Enter && program.MenuSelection <= items) return rows[program.MenuSelection - 1]->entry;
    if (key == keys::Down || key == keys::Up) {
      // The old item loses its bar before MenuSelection changes, since WriteItem needs the old
      // index.
      WriteItem(program, program.MenuSelection, Colour::Yellow, Colour::Blue);
      program.MenuSelection += key == keys::Down ? 1 : -1;
      if (program.MenuSelection > 10 || program.MenuSelection < 1) {
        // The bar stops at the ends instead of wrapping: Down on item 10 gives 11, which is set
        // back to 10 with a beep.
        program.MenuSelection = program.MenuSelection > 10 ? 10 : 1;
        Beep(program);
      }
      Highlight(program);
      continue;
    }
    for (const InfoMenuRow& row : kInfoMenuRows) {
      // Rows without a file are passed over, so the bracketed Q falls through to the test below.
      if (row.info_file != nullptr && key.IsLetter(InfoLetter(row))) {
        // Set before the jump, because ShowInfoText takes the file to print or show from this
        // slot.
        program.InfoFileName = row.info_file;
        return EntryPoint::ShowInfoText;
      }
    }
    if (key.IsLetter('Q')) {
      program.text().ClearScreen();
      return EntryPoint::Quit;
    }
  }
}

}  // namespace kelvorati
