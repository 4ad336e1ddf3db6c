/*
 * Passes the title of calculation <1> to ShowInPreparation, whose entry point it returns.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint RentOrBuy(Program& program) { return ShowInPreparation(program, "<1> HAUSKAUF ODER MIETE ?"_cp); }

}  // namespace kelvorati
