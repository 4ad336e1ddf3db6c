#include "frontends/terminal/curses_output.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>

namespace kelvorati {

void TuneCursesOutput() {
  // Until the screen has once been left with endwin and taken up again, ncurses counts it as not
  // yet set up and flushes its output after every cursor movement: a screen would go out in a
  // write for each line. Leaving and taking it up once here ends that.
  endwin();
  refresh();
}

}  // namespace kelvorati
