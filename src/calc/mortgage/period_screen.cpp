#include "calc/mortgage/period_screen.h"

#include <string>

#include "platform/cp437.h"
#include "screen/line_output.h"
#include "shell/program.h"

namespace kelvorati {

void ShowPeriodFormHint(Program& program) {
  WriteAt(program.text(), 23, 2, 15, 1,
          " Reale Werte eingeben ! Nächste Eingabezeile = ENTER      ESC zum rechnen .  "_cp);
}

void ShowComputing(Program& program) {
  WriteAt(program.text(), 11, 50, 10, 0, "Der Computer rechnet.....");
  // The periods may take a moment: show the indicator before they start.
  program.platform.Refresh();
}

void HideComputing(Program& program, int blanks) {
  WriteAt(program.text(), 11, 50, 10, 0, std::string(static_cast<size_t>(blanks), ' '));
}

void SayRefused(Program& program, std::string_view message) {
  // Padded to the width of the G message, so either one wipes out the other.
  constexpr size_t kMessageWidth = 73;
  std::string line(message);
  if (line.size() < kMessageWidth) line.append(kMessageWidth - line.size(), ' ');
  WriteAt(program.text(), 21, 5, 26, 0, line);
}

}  // namespace kelvorati
