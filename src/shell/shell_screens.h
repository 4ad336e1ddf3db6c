/*
 * Declares the shell's own screens, each of which returns the entry point to run next.
 */
#pragma once

#include "shell/entry_points.h"

namespace kelvorati {

EntryPoint StartUp(Program& program);
EntryPoint RestartAfterError(Program& program);
EntryPoint MainMenu(Program& program);
EntryPoint ShowInfoText(Program& program);
EntryPoint ChartScreen(Program& program);

}  // namespace kelvorati
