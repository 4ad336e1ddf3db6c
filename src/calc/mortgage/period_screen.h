#pragma once

#include <string_view>

namespace kelvorati {
struct Program;

// Screen pieces calculations 9 and 0 share.

// The hint line under the form.
void ShowPeriodFormHint(Program& program);
// "Der Computer rechnet....." at row 11, column 50, shown at once: the periods may take a while.
void ShowComputing(Program& program);
// Why the figures were not computed, at row 21 where the G message also goes.
void SayRefused(Program& program, std::string_view message);

}  // namespace kelvorati
