/*
 * Passes the title of calculation <9> to ShowInPreparation and returns its entry point.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint RemainingDebt(Program& program) { return ShowInPreparation(program, "<9> HYPOTHEKENRESTSCHULD"_cp); }

}  // namespace kelvorati
