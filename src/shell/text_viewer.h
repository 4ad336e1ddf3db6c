#pragma once

#include <string>

#include "shell/program.h"

namespace kelvorati {

// The viewer of the information texts is a program of its own: the program registers it with the
// command interpreter under this name and runs it with the file name as its only argument.
inline constexpr const char* kViewerCommand = "LESEN";

// Shows a text file in the viewer and returns when the user leaves it.
inline void ShowTextFile(Program& program, const std::string& name) {
  program.platform.RunCommand(kViewerCommand, {name});
}

}  // namespace kelvorati
