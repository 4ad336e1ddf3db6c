#include "platform/terminal/graphics_view.h"

#include <ncurses.h>

#include "platform/graphics_frame.h"

namespace kelvorati {

void ShowGraphicsInTerminal(const GraphicsFrame&) {
  erase();
  mvaddstr(0, 0, "Grafik");
  refresh();
}

}  // namespace kelvorati
