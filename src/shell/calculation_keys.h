#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "base/colour.h"
#include "base/key.h"
#include "shell/entry_points.h"

namespace kelvorati {
struct Program;

struct KeyLetter {
  int col;
  char letter;
  Colour foreground = Colour::Yellow;  // on blue
};

// Writes a calculation's key line at row 23, column 2 in white on blue, rewrites its key letters,
// puts the cursor at row 23, column 2 and sets blinking light green on black for what follows.
void ShowKeyLine(Program& program, std::string_view line, std::initializer_list<KeyLetter> letters);

// The calculations' standard key line " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UITT - … ".
void ShowStandardKeyLine(Program& program);

// What the keys H, N, M and Q do on a calculation's result screen; G for calculations that have
// nothing to chart, whose message is followed by `blanks_after` blanks (screens differ in how much
// of row 21 it covers). Returns the next entry point, or nothing for keys without a meaning.
std::optional<EntryPoint> StandardResultKey(Program& program, Key key, EntryPoint self, int blanks_after = 32);

// Polls until a key with a meaning among the standard result keys arrives.
EntryPoint RunStandardKeyLoop(Program& program, EntryPoint self, int blanks_after = 32);

// The help key: the manual in the viewer.
void ShowManual(Program& program);
// Q: clears the screen in the current colours; the caller returns EntryPoint::Quit.
EntryPoint QuitProgram(Program& program);
// G of a calculation without a chart.
void SayNotChartable(Program& program, int blanks_after = 32);
}  // namespace kelvorati
