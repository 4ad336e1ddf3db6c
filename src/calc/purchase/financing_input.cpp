/*
 * Passes the title of calculation <4> to ShowInPreparation and returns its entry point.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint Financing(Program& program) { return ShowInPreparation(program, "<4> FINANZIERUNGSBERECHNUNG"_cp); }

}  // namespace kelvorati
