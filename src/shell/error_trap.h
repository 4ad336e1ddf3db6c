#pragma once

#include <string_view>

#include "base/dos_error.h"
#include "shell/entry_points.h"

namespace kelvorati {
struct Program;

// The message the trap shows in row 23 for a DOS error code, or empty for codes outside its table.
std::string_view IoErrorMessage(int code);

// Writes the message of a code of the table at row 23, column 2 in blinking light green on black,
// over whatever key line is showing.
void ShowIoErrorMessage(Program& program, int code);

// Codes after whose message the run goes on right where the failed operation was started: every
// code of the table except the printer fault 25, which restarts the program after a key.
bool ContinuesAfterMessage(int code);

// The program-wide trap: shows the message of the error (or waits for a key for codes it does not
// know) and says where the run goes on.
EntryPoint IoErrorHandler(Program& program, int code);

// Runs one printing step (the first lines of a report started from a key loop, one row of a
// printed schedule, an information text) under the trap. If the printer or disk fails with a code
// that continues after its message, the message is shown in row 23 and false is returned: the key
// loop polls on with the message readable, a schedule prints its next row. Code 25 and codes
// outside the table go on to the top-level trap (restart, or wait for a key and the menu).
template <typename Operation>
bool TryPrint(Program& program, Operation&& operation) {
  try {
    operation();
    return true;
  } catch (const DosError& error) {
    if (!ContinuesAfterMessage(error.code())) throw;
    ShowIoErrorMessage(program, error.code());
    return false;
  }
}

// A printout is complete: the printer hands on what it holds (the spooler sink starts its job).
// Call it under TryPrint after the last line of a report or plan.
void EndPrintout(Program& program);
// A printout a failure cut short ends all the same, so that the next one is a printout (a file, a
// job) of its own. Should the printer fail again while handing it on, the first failure is the one
// that is reported: this one is dropped.
void EndCutPrintout(Program& program);

}  // namespace kelvorati
