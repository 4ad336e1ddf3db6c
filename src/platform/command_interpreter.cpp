#include "platform/command_interpreter.h"

#include "platform/platform.h"

namespace kelvorati {

void RunCommandLine(Platform& platform, const std::string& command_line) {
  auto& text = platform.Text();
  text.SetColour(7, 0);
  text.ClearScreen();
  text.Print("Befehl nicht verfügbar: " + command_line);
  text.NewLine();
  platform.WaitForKey();
}

}  // namespace kelvorati
