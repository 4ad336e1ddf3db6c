/*
 * Shows a placeholder screen with a centred title, waits for one key and goes back to the main
 * menu.
 */
#include "shell/in_preparation.h"

#include <string>

#include "screen/line_output.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {

EntryPoint ShowInPreparation(Program& program, std::string_view title) {
  program.screen.StartClock();
  DrawFrameScreen(program);
  // Centred around column 40: a title of 10 characters starts at column 35. size() counts bytes,
  // so this holds for one byte per character.
  WriteAt(program.text(), 3, 40 - static_cast<int>(title.size()) / 2, Colour::Yellow, Colour::Blue, title);
  WriteAt(program.text(), 11, 32, Colour::Yellow, Colour::Black, "(in Vorbereitung)");
  program.text().Locate(23, 2);
  program.platform.PollUntilKey();
  return EntryPoint::MainMenu;
}

}  // namespace kelvorati
