// Start-up and the loop that runs the entry points.
#include "platform/dos_error.h"
#include "shell/error_trap.h"
#include "shell/program.h"

namespace kelvorati {

// Steps 2 and 3: toolkit and graphics defaults, the clock event registered but disabled.
EntryPoint StartUp(Program& program) {
  program.screen.ClockColumn = 0;
  program.screen.ClockRow = 0;
  program.screen.StopClock();
  return EntryPoint::RestartAfterError;
}

// Steps 4 to 6: the trap is armed by the loop below; text mode, cleared screen, menu.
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
