// The information-text dialogue: a text to the printer or to the viewer.
#include "shell/in_preparation.h"
#include "shell/shell_screens.h"

namespace kelvorati {

EntryPoint ShowInfoText(Program& program) { return ShowInPreparation(program, "INFORMATIONEN"); }

}  // namespace kelvorati
