#pragma once

#include <string>

namespace kelvorati {
struct Program;
class Screen;

// The title frame every calculation screen starts from: header box with title, date and running
// clock, the work area in rows 6–21 and the key line in row 23.
void DrawFrameScreen(Program& program);
// Row 2 of the title frame, the header box with the product title, before date and clock are in.
std::string FrameHeaderRow();
// Shows a screen built in the buffer on the title frame's pattern, with the date and the running
// clock in the header box: row 2, columns 4 and 13.
void ShowWithDateAndClock(Screen& s);
// The main menu screen, without date and clock.
void DrawMainMenuScreen(Program& program);
}  // namespace kelvorati
