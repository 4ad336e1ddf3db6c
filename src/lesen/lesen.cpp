/*
 * Shows one text file full screen and scrolls through it by key. The bytes are read once and
 * broken into screen rows once; after that the only state that changes is the index of the top
 * row, and the whole screen is drawn again from it before each wait for a key. A file that cannot
 * be read gets a message screen and one key press instead. Both paths end in the same code, which
 * clears the screen and gives back the colours and cursor saved at the start.
 */
#include "lesen/lesen.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/cp437.h"
#include "machine/platform.h"

namespace kelvorati {
namespace {

constexpr int kTextTop = 2;
constexpr int kTextRows = TextDisplay::kRows - 2;  // rows 2–24; the header and key line take 1 and 25
constexpr uint8_t kHeaderAttr = Attribute(Colour::Black, Colour::Cyan);
constexpr uint8_t kTextAttr = Attribute(Colour::LightGrey, Colour::Black);
constexpr uint8_t kKeyLineAttr = Attribute(Colour::Black, Colour::Cyan);
constexpr uint8_t kKeyAttr = Attribute(Colour::White, Colour::Cyan);  // the key names stand out

// Writes all columns of the row, with blanks after the end of bytes, so nothing of an earlier page
// stays behind; bytes beyond the last column are dropped. Rows and columns count from 1.
void PutRow(TextDisplay& text, int row, std::string_view bytes, uint8_t attr) {
  for (int col = 1; col <= TextDisplay::kCols; ++col) {
    const uint8_t ch = col <= static_cast<int>(bytes.size()) ? static_cast<uint8_t>(bytes[col - 1]) : ' ';
    text.SetCell(row, col, MakeCell(ch, attr));
  }
}

// The header: the name at the left, the position at the right.
void ShowHeader(TextDisplay& text, const std::string& name, const std::string& position) {
  std::string line = " LESEN  " + name;
  // The position is kept whole and a long name is cut: "Zeile 1-23 von 100" has 18 characters,
  // which leaves 61 of 80 columns for the name and one for the closing blank.
  const size_t room = TextDisplay::kCols - position.size() - 1;
  if (line.size() > room) line.resize(room);
  line.resize(room, ' ');
  PutRow(text, 1, line + position + " ", kHeaderAttr);
}

void ShowKeyLine(TextDisplay& text) {
  struct Entry {
    const char* keys;
    const char* meaning;
  };
  static const Entry kEntries[] = {
      {"↑ ↓", "Zeile"}, {"Bild↑ Bild↓", "Seite"}, {"Pos1", "Anfang"}, {"Ende", "Schluss"}, {"Esc Q", "verlassen"},
  };
  PutRow(text, TextDisplay::kRows, "", kKeyLineAttr);
  int col = 2;
  for (const Entry& entry : kEntries) {
    // Converted first because each cell takes one CP437 byte, while an arrow is several bytes in
    // UTF-8.
    const std::string keys = cp437::FromUtf8(entry.keys);
    const std::string meaning = cp437::FromUtf8(entry.meaning);
    for (char ch : keys)
      text.SetCell(TextDisplay::kRows, col++, MakeCell(static_cast<uint8_t>(ch), kKeyAttr));
    ++col;
    for (char ch : meaning)
      text.SetCell(TextDisplay::kRows, col++, MakeCell(static_cast<uint8_t>(ch), kKeyLineAttr));
    // Three blanks part the entries: the first fills columns 2 to 10, the second starts at 14. The
    // last ends at 77, so little room is left for more.
    col += 3;
  }
}

// Counts in lines of the file, not screen rows, so a wrapped line keeps one number over all its
// rows. An empty layout must return early, as there is no row to look up.
std::string Position(const TextLayout& layout, int top) {
  if (layout.rows.empty()) return "leer";
  const int last = std::min(top + kTextRows, static_cast<int>(layout.rows.size())) - 1;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Zeile %d-%d von %d", layout.line_of_row[top], layout.line_of_row[last],
                layout.line_count);
  return buffer;
}

void ShowPage(TextDisplay& text, const std::string& name, const TextLayout& layout, int top) {
  ShowHeader(text, name, Position(layout, top));
  for (int i = 0; i < kTextRows; ++i) {
    const size_t index = static_cast<size_t>(top + i);
    PutRow(text, kTextTop + i, index < layout.rows.size() ? std::string_view(layout.rows[index]) : "", kTextAttr);
  }
  ShowKeyLine(text);
}

void ShowCannotRead(Platform& platform, const std::string& name, std::string_view why) {
  TextDisplay& text = platform.Text();
  ShowHeader(text, name, "");
  for (int row = kTextTop; row < kTextTop + kTextRows; ++row) PutRow(text, row, "", kTextAttr);
  PutRow(text, 12, "  Die Datei " + name + " " + std::string(why), kTextAttr);
  PutRow(text, TextDisplay::kRows, " Weiter mit einer Taste", kKeyLineAttr);
  platform.WaitForKey();
}

// The file's bytes, or nothing after the user has been told why there are none.
std::optional<std::string> ReadOrSayWhyNot(Platform& platform, const std::string& name) {
  try {
    const std::vector<uint8_t> bytes = platform.ReadDataFile(name);
    return std::string(bytes.begin(), bytes.end());
  } catch (const DosError& error) {
    // Other exceptions pass through to the caller.
    const bool missing = error.code() == dos_codes::kFileNotFound;
    ShowCannotRead(platform, name, missing ? "wurde nicht gefunden." : "kann nicht gelesen werden.");
    return std::nullopt;
  }
}

}  // namespace

TextLayout LayOutText(std::string_view bytes, int width) {
  // The end-of-file mark DOS editors put after the last line is not part of the text.
  if (!bytes.empty() && bytes.back() == 0x1A) bytes.remove_suffix(1);
  TextLayout layout;
  std::string row;
  int line = 1;
  bool line_open = false;  // something of the current line has been seen
  const auto end_row = [&] {
    layout.rows.push_back(std::move(row));
    layout.line_of_row.push_back(line);
    row.clear();
  };
  const auto put = [&](char ch) {
    // Wraps only when a further character arrives, so a line of exactly width characters takes one
    // row and no empty one follows.
    if (static_cast<int>(row.size()) == width) end_row();
    row += ch;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    if (ch == '\r' || ch == '\n') {
      // CR LF is taken as one line end; otherwise each such line would be followed by an empty
      // one.
      if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      end_row();
      ++line;
      line_open = false;
      continue;
    }
    line_open = true;
    if (ch == '\t') {
      // A tab gives at least one blank: from 3 characters it fills up to 8, from 8 up to 16. It
      // stops at width, so its blanks do not run on into the next row.
      do put(' ');
      while (row.size() % 8 != 0 && static_cast<int>(row.size()) < width);
    } else {
      put(ch);
    }
  }
  // Only a last line without a line end is still open here: "a" and "a" with LF both give one row.
  if (line_open) end_row();
  layout.line_count = layout.rows.empty() ? 0 : layout.line_of_row.back();
  return layout;
}

void RunLesen(Platform& platform, const std::string& name) {
  TextDisplay& text = platform.Text();
  const int foreground = text.Foreground();
  const int background = text.Background();
  const int cursor_row = text.CursorRow();
  const int cursor_col = text.CursorCol();
  const bool cursor_visible = text.CursorVisible();
  text.SetCursorVisible(false);

  if (const std::optional<std::string> bytes = ReadOrSayWhyNot(platform, name)) {
    const TextLayout layout = LayOutText(*bytes, TextDisplay::kCols);
    // The top row that puts the last row at the bottom of the screen: 7 for 30 rows, 0 when
    // everything fits.
    const int last_top = std::max(0, static_cast<int>(layout.rows.size()) - kTextRows);
    int top = 0;
    for (;;) {
      ShowPage(text, name, layout, top);
      const Key key = platform.WaitForKey();
      if (key == keys::Esc || key.IsLetter('Q')) break;
      if (key == keys::Down) top += 1;
      if (key == keys::Up) top -= 1;
      if (key == keys::PgDn) top += kTextRows;
      if (key == keys::PgUp) top -= kTextRows;
      if (key == keys::Home) top = 0;
      if (key == keys::End) top = last_top;
      // The keys above may overshoot; with 30 rows PgDn from 0 gives 23, which becomes 7.
      top = std::clamp(top, 0, last_top);
    }
  }

  // Leave the display as a finished program leaves it, with the caller's colours and cursor.
  text.SetColour(Colour::LightGrey, Colour::Black);
  text.ClearScreen();
  text.SetColour(foreground, background);
  text.Locate(cursor_row, cursor_col);
  text.SetCursorVisible(cursor_visible);
}

}  // namespace kelvorati
