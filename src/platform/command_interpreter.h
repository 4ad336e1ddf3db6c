#pragma once

#include <string>
#include <vector>

namespace kelvorati {

class Platform;

// Carries out one of the command lines the program issues without any shell: "LESEN name" shows the
// file in our viewer, "COPY name PRN" sends the file's bytes to the printer device. Names are
// looked up like every data file. Anything else is refused with a message on the display.
// A missing file is reported in the interpreter's own words; the caller goes on with its next step.
// Printer faults during COPY are raised as DosError, as from any other printing.
void RunCommandLine(Platform& platform, const std::string& command_line);

// The words of a command line, split at blanks.
std::vector<std::string> SplitCommandLine(const std::string& command_line);

}  // namespace kelvorati
