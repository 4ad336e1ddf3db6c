#pragma once

#include <string>

namespace kelvorati {

class Platform;

// Carries out one of the command lines the program issues ("LESEN name", "COPY name PRN") without
// any shell; anything else is refused with a message on the display.
void RunCommandLine(Platform& platform, const std::string& command_line);

}  // namespace kelvorati
