#pragma once

namespace kelvorati {

class Platform;

// Runs KELVORATI 4.0 on a platform from start-up until the user quits: the viewer registered with
// the command interpreter, every entry point reachable through the table beside this function.
void RunProgram(Platform& platform);

}  // namespace kelvorati
