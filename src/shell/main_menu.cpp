// The main menu: the panel of ten calculations, the information texts and quitting.
#include <string>

#include "base/cp437.h"
#include "screen/line_output.h"
#include "shell/menu_table.h"
#include "shell/shell_screens.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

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

EntryPoint CalculationForDigit(char digit) {
  if (digit < '0' || digit > '9') return EntryPoint::MainMenu;
  int index = digit == '0' ? 9 : digit - '1';
  return kMenuRows[index].entry;
}

EntryPoint MainMenu(Program& program) {
  program.screen.StopClock();
  DrawMainMenuScreen(program);
  for (int k = 1; k <= 10; ++k) program.MenuItems[k] = cp437::FromUtf8(kMenuRows[k - 1].item);
  program.MenuSelection = 1;
  for (int k = 1; k <= 10; ++k) WriteItem(program, k, Colour::Yellow, Colour::Blue);
  Highlight(program);

  for (;;) {
    Key key = program.platform.PollUntilKey();
    if (!key.IsExtended() && key.code >= '0' && key.code <= '9') return CalculationForDigit(static_cast<char>(key.code));
    if (key == keys::Enter) return kMenuRows[program.MenuSelection - 1].entry;
    if (key == keys::Down || key == keys::Up) {
      WriteItem(program, program.MenuSelection, Colour::Yellow, Colour::Blue);
      program.MenuSelection += key == keys::Down ? 1 : -1;
      if (program.MenuSelection > 10 || program.MenuSelection < 1) {
        program.MenuSelection = program.MenuSelection > 10 ? 10 : 1;
        Beep(program);
      }
      Highlight(program);
      continue;
    }
    for (const MenuRow& row : kMenuRows) {
      if (row.info_file != nullptr && key.IsLetter(InfoLetter(row))) {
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
