/*
 * Passes the title of calculation <0> to ShowInPreparation and returns its entry point.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint RepaymentDuration(Program& program) { return ShowInPreparation(program, "<0> HYPOTHEKENTILGUNGSDAUER"_cp); }

}  // namespace kelvorati
