/*
 * Both valuation entry points end in the same in-preparation notice, with ValuationForm merely
 * forwarding to Valuation.
 */
#include "calc/calculations.h"
#include "platform/cp437.h"
#include "shell/in_preparation.h"

namespace kelvorati {

EntryPoint Valuation(Program& program) { return ShowInPreparation(program, "<3> WERTERMITTLUNG"_cp); }

}  // namespace kelvorati

namespace kelvorati {
EntryPoint ValuationForm(Program& program) { return Valuation(program); }
}  // namespace kelvorati
