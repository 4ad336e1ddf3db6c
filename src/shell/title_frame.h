#pragma once

namespace kelvorati {
struct Program;

// The title frame every calculation screen starts from: header box with title, date and running
// clock, the work area in rows 6–21 and the key line in row 23.
void DrawFrameScreen(Program& program);
// The main menu screen, without date and clock.
void DrawMainMenuScreen(Program& program);
}  // namespace kelvorati
