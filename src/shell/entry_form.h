#pragma once

#include <string>

#include "base/key.h"

namespace kelvorati {
struct Program;

// The shared numeric entry form: fills FieldValues(1..FieldCount) from what the user types and
// returns when Esc is pressed, with the colour set to yellow on black.
void RunEntryForm(Program& program);

struct FieldEdit {
  std::string text;  // without trailing blanks
  Key ending_key;    // keys::Enter, Up, Down or Esc
};
// Edits one field of nine cells starting at (row, first_col), beginning with `text`.
FieldEdit EditEntryField(Program& program, int row, int first_col, std::string text);

// The form's row for field 1–8: fields 6 and 7 sit on adjacent rows.
int EntryFieldRow(int field);

// The number typed into field 1–8 as a calculation stores it: read in double, rounded once into a
// single (an overflow raises as any stored result does).
float FieldNumber(const Program& program, int field);
}  // namespace kelvorati
