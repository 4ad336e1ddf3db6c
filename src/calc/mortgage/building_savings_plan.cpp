/*
 * Passes the title of calculation <6> to ShowInPreparation, whose entry point it returns.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint BuildingSavings(Program& program) { return ShowInPreparation(program, "<6> BAUSPAREN I"_cp); }

}  // namespace kelvorati
