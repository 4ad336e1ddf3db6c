/*
 * Passes the title of calculation <7> to ShowInPreparation and returns its entry point.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint AnnuityPlan(Program& program) { return ShowInPreparation(program, "<7> HYPOTHEKENTILGUNGSPLAN I"_cp); }

}  // namespace kelvorati
