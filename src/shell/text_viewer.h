#pragma once

#include <string>

namespace kelvorati {

class Platform;
struct Program;

// The viewer of the information texts is a program of its own: it is registered with the command
// interpreter under this name and run with the file name as its only argument.
inline constexpr const char* kViewerCommand = "LESEN";

// Makes the viewer known to the platform's command interpreter.
void RegisterTextViewer(Platform& platform);

// Shows a text file in the viewer and returns when the user leaves it.
void ShowTextFile(Program& program, const std::string& name);

}  // namespace kelvorati
