#include "app/run_program.h"

#include "calculations/calculations.h"
#include "shell/program.h"

namespace kelvorati {

void RunProgram(Platform& platform) { RunEntryPoints(platform, TheCalculations()); }

}  // namespace kelvorati
