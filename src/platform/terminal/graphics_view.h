#pragma once

namespace kelvorati {
class GraphicsFrame;

// Shows the 640 × 480 graphics picture in the terminal (ncurses is active around the call).
void ShowGraphicsInTerminal(const GraphicsFrame& frame);
}  // namespace kelvorati
