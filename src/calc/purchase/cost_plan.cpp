/*
 * Hands title <5> to ShowInPreparation; _cp turns its Ü into one CP437 byte.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint CostPlan(Program& program) { return ShowInPreparation(program, "<5> KOSTENPLAN FÜR IHR EIGENHEIM"_cp); }

}  // namespace kelvorati
