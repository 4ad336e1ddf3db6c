/*
 * Passes the title of calculation <2> to ShowInPreparation and returns its entry point.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint Affordability(Program& program) { return ShowInPreparation(program, "<2> FINANZIELLE BELASTBARKEIT"_cp); }

}  // namespace kelvorati
