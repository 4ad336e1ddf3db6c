// Start-up and the loop that runs the entry points.
#include "base/dos_error.h"
#include "shell/error_trap.h"
#include "shell/program.h"

namespace kelvorati {

// The defaults of the screen toolkit, the clock event registered but not yet running.
EntryPoint StartUp(Program& program) {
  program.screen.ClockColumn = 0;
  program.screen.ClockRow = 0;
  program.screen.StopClock();
  return EntryPoint::RestartAfterError;
}

// Where the program starts over after an error (the trap is the loop in RunEntryPoints): text
// mode, a cleared screen, the menu.
EntryPoint RestartAfterError(Program& program) {
  program.platform.SetVideoMode(Platform::kTextMode);
  program.text().SetColour(Colour::LightGrey, Colour::Black);
  program.text().ClearScreen();
  return EntryPoint::MainMenu;
}

void RunEntryPoints(Platform& platform, EntryPointTable table) {
  Program program(platform);
  EntryPoint next = EntryPoint::StartUp;
  while (next != EntryPoint::Quit) {
    try {
      next = table(next)(program);
    } catch (const DosError& error) {
      next = IoErrorHandler(program, error.code());
    }
  }
  platform.Refresh();
}

}  // namespace kelvorati
