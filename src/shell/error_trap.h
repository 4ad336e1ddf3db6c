#pragma once

#include <string_view>

#include "shell/entry_points.h"

namespace kelvorati {
struct Program;

// The message the trap shows in row 23 for a DOS error code, or empty for codes outside its table.
std::string_view IoErrorMessage(int code);

// The program-wide trap: shows the message of the error (or waits for a key for codes it does not
// know) and says where the run goes on.
EntryPoint IoErrorHandler(Program& program, int code);
}  // namespace kelvorati
