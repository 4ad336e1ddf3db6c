#pragma once

#include <string_view>

#include "shell/entry_points.h"

namespace kelvorati {
struct Program;

// A screen that is not built yet: the title frame with "(in Vorbereitung)" in row 11, back to the
// main menu after a key.
EntryPoint ShowInPreparation(Program& program, std::string_view title);
}  // namespace kelvorati
