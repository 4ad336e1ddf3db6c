/*
 * Turns the text display into plain lines, reading cells row by row from (1, 1): characters as
 * UTF-8 in one dump, attributes as hexadecimal in the other.
 */
#include "display/screen_dump.h"

#include <cstdio>

#include "base/cp437.h"

namespace kelvorati {

std::string ScreenDump(const TextDisplay& text) {
  std::string out = "--- screen\n";
  for (int row = 1; row <= TextDisplay::kRows; ++row) {
    for (int col = 1; col <= TextDisplay::kCols; ++col)
      cp437::AppendUtf8(out, cp437::ToUnicode(text.CharAt(row, col)));
    out += '\n';
  }
  return out;
}

std::string AttrsDump(const TextDisplay& text) {
  std::string out = "--- attrs\n";
  // Two digits and the closing zero: attribute 0x1E gives "1E".
  char hex[3];
  for (int row = 1; row <= TextDisplay::kRows; ++row) {
    for (int col = 1; col <= TextDisplay::kCols; ++col) {
      std::snprintf(hex, sizeof hex, "%02X", text.AttrAt(row, col));
      out += hex;
    }
    out += '\n';
  }
  return out;
}

}  // namespace kelvorati
