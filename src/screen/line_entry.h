#pragma once

#include <string>
#include <string_view>

#include "display/text_display.h"

namespace kelvorati {

class Platform;

// The plain line entry of the screens that read their values one after the other: typed
// characters are echoed at the cursor in the current colours, Backspace and Left remove the last
// one, Esc the whole line, Enter ends. At most `max_chars` are taken. The echo stays between the
// starting column and `last_col`: a longer line scrolls there, so it never runs into a frame or
// past the row's end; after Enter the field shows the line's beginning and the cursor moves to
// column 1 of the next row. Control characters are never taken. The clock event is not serviced
// while a line is read; a tick that fell due meanwhile is serviced once the line is taken.
std::string ReadLine(Platform& platform, int last_col = TextDisplay::kCols, int max_chars = 255);

// The number an entry starts with: leading blanks and tabs skipped, an optional sign, digits with
// "." as the decimal point, an optional exponent after "E" or "D"; the first character that cannot
// continue the number ends it (so 1,5 and 1.000 are both 1), and an entry without a number is 0.
// The value is rounded to single precision; beyond its range it is an overflow (DosError).
float LineNumber(std::string_view entry);

// The text of an entry: leading blanks and tabs skipped, then up to the first comma, or, when it
// starts with a double quote, up to the next one.
std::string LineText(std::string_view entry);

}  // namespace kelvorati
