#pragma once

namespace kelvorati {
// Settings of ncurses that keep what goes to the terminal small, for the screen just set up:
// a refresh goes out in one piece instead of being flushed line by line to look for typed keys,
// and does not end by setting the attributes back to the terminal's normal ones, which the next
// refresh would only have to set again.
void TuneCursesOutput();
}  // namespace kelvorati
