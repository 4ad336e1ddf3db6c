/*
 * Passes the title of calculation <8> to ShowInPreparation and returns its entry point.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint EqualInstalmentPlan(Program& program) { return ShowInPreparation(program, "<8> HYPOTHEKENTILGUNGSPLAN II"_cp); }

}  // namespace kelvorati
