/*
 * Tests the text viewer in two steps: LayOutText, which cuts bytes into screen rows, and RunLesen,
 * which shows them and answers keys. Viewer runs RunLesen on a headless platform with a key script
 * and keeps the screen as the run left it, for Row and Header to read. Files are written through a
 * ScratchDirectory before the viewer opens them by bare name. An empty script therefore shows the
 * first page, and a longer one the page after its last key.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lesen/lesen.h"
#include "support/printing_run.h"

namespace kelvorati {
namespace {

using test_support::ScratchDirectory;

TEST(Lesen, LaysOutLinesTabsLongLinesAndControlBytes) {
  struct Case {
    std::string bytes;
    std::vector<std::string> rows;
    std::vector<int> lines;
  };
  const std::string long_line(85, 'x');
  // A tab fills up to the next multiple of eight columns: "ab" gets six blanks before "c". A line
  // of exactly 80 characters takes one row, with no empty row after it, and a line break at the
  // end of the file opens no further line.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, {1, 2}},
      {"a\nb", {"a", "b"}, {1, 2}},
      {"a\rb\r\n\r\nc", {"a", "b", "", "c"}, {1, 2, 3, 4}},
      {"\tx\r\nab\tc", {"        x", "ab      c"}, {1, 2}},
      {long_line + "\r\nz", {std::string(80, 'x'), "xxxxx", "z"}, {1, 1, 2}},
      {std::string(80, 'y') + "\r\n", {std::string(80, 'y')}, {1}},
      // Control bytes stay as bytes for the display to show as glyphs; an ANSI sequence is just text.
      {std::string("\x01\x1b[2J\x07\x0c\x00!", 8), {std::string("\x01\x1b[2J\x07\x0c\x00!", 8)}, {1}},
      {"Ende\r\n\x1a", {"Ende"}, {1}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayOutText(c.bytes, 80);
    EXPECT_EQ(layout.rows, c.rows) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(layout.line_of_row, c.lines) << ::testing::PrintToString(c.bytes);
    // The last row belongs to the last line, so its number is the count. Without rows there is no
    // back() to read.
    EXPECT_EQ(layout.line_count, c.lines.empty() ? 0 : c.lines.back());
  }
}

// The viewer on a headless display; the run stops where the keys run out.
struct Viewer {
  // platform is built with a reference to out, so out has to be declared first.
  std::ostringstream out;
  HeadlessPlatform platform;
  bool left = false;

  Viewer(const std::string& keys, const std::string& name)
      : platform(ParseKeyScript(keys), test_support::kTestClockForPrinting, out) {
    // These differ from the viewer's own colours and hidden cursor, so a test can tell whether
    // leaving restores them.
    platform.Text().SetColour(14, 1);
    platform.Text().Locate(23, 11);
    platform.Text().SetCursorVisible(true);
    try {
      // When the keys run out, EndOfInput skips the next line, and left stays false: the viewer
      // was still waiting for a key.
      RunLesen(platform, name);
      left = true;
    } catch (const EndOfInput&) {
    }
  }
  std::string Row(int row) const {
    std::string bytes;
    // The bytes stay in the display's code page, so control bytes can be compared as they are;
    // Header converts them for text with umlauts.
    for (int col = 1; col <= 80; ++col) bytes += static_cast<char>(platform.Text().CharAt(row, col));
    return bytes;
  }
  std::string Header() const { return cp437::ToUtf8(Row(1)); }
};

// Sixty lines; line 2 holds control bytes, line 3 is 100 characters long and takes two rows.
std::string SixtyLines() {
  std::string text;
  for (int line = 1; line <= 60; ++line) {
    if (line == 2) {
      text += "\x1b[2J\x07\x84";
    } else if (line == 3) {
      text += std::string(80, 'a') + std::string(20, 'b');
    } else {
      text += "Zeile " + std::to_string(line);
    }
    text += "\r\n";
  }
  return text;
}

TEST(Lesen, ShowsTheFileWithHeaderAndKeyLine) {
  ScratchDirectory dir;
  dir.Write("LANG.TXT", SixtyLines());
  Viewer viewer("", "LANG.TXT");
  EXPECT_FALSE(viewer.left);
  EXPECT_EQ(viewer.Header().rfind(" LESEN  LANG.TXT", 0), 0u);
  EXPECT_NE(viewer.Header().find("Zeile 1-22 von 60 "), std::string::npos) << viewer.Header();
  EXPECT_EQ(viewer.Row(2).substr(0, 8), "Zeile 1 ");
  // The escape byte sits in its cell like any other character; nothing is sent to a terminal.
  EXPECT_EQ(viewer.Row(3).substr(0, 6), "\x1b[2J\x07\x84");
  EXPECT_EQ(viewer.Row(4), std::string(80, 'a'));
  EXPECT_EQ(viewer.Row(5), std::string(20, 'b') + std::string(60, ' '));
  // An attribute byte has the background in its high half: 0x30 is black on cyan, 0x07 light grey
  // on black. The caller's 14 on 1 would be 0x1E.
  EXPECT_EQ(viewer.platform.Text().AttrAt(1, 1), 0x30);
  EXPECT_EQ(viewer.platform.Text().AttrAt(2, 1), 0x07);
  EXPECT_NE(cp437::ToUtf8(viewer.Row(25)).find("Esc Q verlassen"), std::string::npos);
  EXPECT_FALSE(viewer.platform.Text().CursorVisible());
}

TEST(Lesen, KeysScroll) {
  ScratchDirectory dir;
  dir.Write("LANG.TXT", SixtyLines());
  struct Case {
    const char* keys;
    const char* top_row;  // text of row 2
    const char* position;
  };
  // 61 rows in all, 23 on a page: the last page starts at row 39, which is line 38.
  const Case cases[] = {
      {"{Up}", "Zeile 1", "Zeile 1-22 von 60"},
      {"{Down}", "\x1b[2J", "Zeile 2-23 von 60"},
      {"{Down}{Down}{Down}{Up}", "aaaa", "Zeile 3-24 von 60"},
      {"{PgDn}", "Zeile 23", "Zeile 23-45 von 60"},
      {"{PgDn}{PgDn}{PgDn}", "Zeile 38", "Zeile 38-60 von 60"},
      {"{End}", "Zeile 38", "Zeile 38-60 von 60"},
      {"{End}{Down}", "Zeile 38", "Zeile 38-60 von 60"},
      {"{End}{PgUp}", "Zeile 15", "Zeile 15-37 von 60"},
      {"{End}{Home}", "Zeile 1", "Zeile 1-22 von 60"},
      {"x{F1}{Enter}", "Zeile 1", "Zeile 1-22 von 60"},
  };
  for (const Case& c : cases) {
    Viewer viewer(c.keys, "LANG.TXT");
    const std::string top = c.top_row;
    EXPECT_EQ(viewer.Row(2).substr(0, top.size()), top) << c.keys;
    EXPECT_NE(viewer.Header().find(std::string(c.position) + " "), std::string::npos) << c.keys << viewer.Header();
  }
  // Row 24 is the last one above the key line, so the final page is full and ends with the file's
  // last line.
  Viewer at_end("{End}", "LANG.TXT");
  EXPECT_EQ(at_end.Row(24).substr(0, 9), "Zeile 60 ");
}

TEST(Lesen, EscOrQLeaveWithTheCallersColoursAndCursor) {
  ScratchDirectory dir;
  dir.Write("KURZ.TXT", "kurz\r\n");
  // In a file of one row {PgDn} has nowhere to go, and the Q after it must still be taken.
  for (const char* keys : {"{Esc}", "q", "{PgDn}Q"}) {
    Viewer viewer(keys, "KURZ.TXT");
    EXPECT_TRUE(viewer.left) << keys;
    EXPECT_TRUE(viewer.platform.ScriptUsedUp()) << keys;
    const TextDisplay& text = viewer.platform.Text();
    EXPECT_EQ(text.Foreground(), 14);
    EXPECT_EQ(text.Background(), 1);
    EXPECT_EQ(text.CursorRow(), 23);
    EXPECT_EQ(text.CursorCol(), 11);
    EXPECT_TRUE(text.CursorVisible());
  }
}

TEST(Lesen, FileThatCannotBeReadGetsAMessage) {
  ScratchDirectory dir;
  Viewer waiting("", "FEHLT.TXT");
  EXPECT_NE(cp437::ToUtf8(waiting.Row(12)).find("Die Datei FEHLT.TXT wurde nicht gefunden."), std::string::npos);
  // Here x leaves, though it does nothing while a file is shown: the message waits for a key of
  // any kind.
  Viewer any_key("x", "FEHLT.TXT");
  EXPECT_TRUE(any_key.left);
}

}  // namespace
}  // namespace kelvorati
