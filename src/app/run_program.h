#pragma once

namespace kelvorati {

class Platform;

// Runs KELVORATI 4.0 on a platform from start-up until the user quits, every entry point reached
// through the table beside this function.
void RunProgram(Platform& platform);

}  // namespace kelvorati
