#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvorati {

class Platform;

// LESEN, the text viewer: shows one text file full screen in the program's display (header line
// with the name and position, the text, a key line) until the user leaves with Esc or Q.
// It works on any front end, because it only puts CP437 bytes into display cells.

// A text broken into screen rows: CR LF, LF or CR end a line, tabs go to the next multiple of
// eight, lines longer than a row continue on the next, every other byte is shown as its glyph.
struct TextLayout {
  std::vector<std::string> rows;     // CP437 bytes, at most `width` each
  std::vector<int> line_of_row;      // the file line (from 1) each row belongs to
  int line_count = 0;
};
TextLayout LayOutText(std::string_view bytes, int width);

// Finds the file like every data file, shows it and returns when the user leaves; a file that
// cannot be read gets a message instead. The program's colours and cursor are kept.
void RunLesen(Platform& platform, const std::string& name);

}  // namespace kelvorati
