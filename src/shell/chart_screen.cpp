// The chart screen: the values a calculation handed over, as bar or pie chart.
#include "shell/in_preparation.h"
#include "shell/shell_screens.h"

namespace kelvorati {

EntryPoint ChartScreen(Program& program) { return ShowInPreparation(program, "G R A F I K P R O G R A M M"); }

}  // namespace kelvorati
