#include "screen/line_entry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>
#include <string>
#include <vector>

#include "base/dos_error.h"
#include "frontends/headless/headless_platform.h"

namespace kelvorati {
namespace {

TEST(LineEntry, EditsEchoesAndEndsOnTheNextRow) {
  struct Case {
    std::string keys;
    int col;
    int last_col;
    int max_chars;
    std::string line;
    std::string shown;  // row 5 from the starting column; row 6 must stay blank
  };
  const Case cases[] = {
      {"12,5 DM{Enter}", 3, 80, 255, "12,5 DM", "12,5 DM"},
      {"123{Bksp}{Left}4{Enter}", 1, 80, 255, "14", "14 "},
      {"{Bksp}ab{Esc}x{Enter}", 1, 80, 255, "x", "x "},
      {"1{F1}{Up}{Del}{Tab}2{Enter}", 1, 80, 255, "12", "12"},  // extended and control keys are not taken
      {"a\x01\x07\x1b" "b{Enter}", 1, 80, 255, "b", "b "},     // nor raw control characters (the Esc clears)
      {"12345{Enter}", 1, 80, 3, "123", "123  "},
      {std::string(300, '7') + "{Enter}", 1, 80, 255, std::string(255, '7'), std::string(80, '7')},
      // A line longer than its field scrolls inside it and never reaches the row's end or the cells
      // behind the field; once finished it shows from its beginning.
      {"abc{Bksp}{Bksp}{Enter}", 79, 80, 255, "a", "a "},
      {"Meier, Hans{Enter}", 72, 76, 255, "Meier, Hans", "Meier    "},
      {"Meier, Hans{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Enter}", 72, 76, 255, "Meie", "Meie     "},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    HeadlessPlatform platform(ParseKeyScript("{tick 1}" + c.keys), DateTime{1993, 3, 5, 9, 41, 7}, out);
    // Where the cursor stands when the clock ticks: row 5 would be a tick while the line is read.
    std::vector<int> tick_rows;
    platform.SetTimerHandler([&] { tick_rows.push_back(platform.Text().CursorRow()); });
    platform.EnableTimer(true);
    TextDisplay& text = platform.Text();
    text.Locate(5, c.col);
    EXPECT_EQ(ReadLine(platform, c.last_col, c.max_chars), c.line) << c.keys;
    std::string shown;
    for (int col = c.col; col < c.col + static_cast<int>(c.shown.size()); ++col) {
      shown += static_cast<char>(text.CharAt(5, col));
    }
    EXPECT_EQ(shown, c.shown) << c.keys;
    EXPECT_EQ(text.CharAt(6, 1), ' ') << c.keys;
    EXPECT_EQ(text.CursorRow(), 6) << c.keys;
    EXPECT_EQ(text.CursorCol(), 1) << c.keys;
    // The second that passed while typing is not serviced during the entry, but right after it.
    EXPECT_EQ(tick_rows, std::vector<int>{6}) << c.keys;
  }
}

TEST(LineEntry, EchoIsInTheCurrentColours) {
  std::ostringstream out;
  HeadlessPlatform platform(ParseKeyScript("ab{Bksp}{Enter}"), DateTime{1993, 3, 5, 9, 41, 7}, out);
  TextDisplay& text = platform.Text();
  text.SetColour(Colour::Black, Colour::Cyan);
  text.Locate(7, 29);
  ReadLine(platform);
  EXPECT_EQ(text.Cell(7, 29), 0x3000 | 'a');
  EXPECT_EQ(text.Cell(7, 30), 0x3000 | ' ');  // the erased "b"
}

TEST(LineEntry, NumberAtTheStartOfTheEntry) {
  struct Case {
    std::string entry;
    float value;
  };
  const Case cases[] = {
      {"12.5abc", 12.5f}, {"abc", 0}, {"", 0}, {"1,5", 1}, {"1.000", 1},  // a comma or a second point ends it
      {" \t-3.25", -3.25f}, {"+7", 7}, {".5", 0.5f}, {"5.", 5}, {"-", 0}, {".", 0},
      {"1 2", 1},                                        // a blank inside ends it too
      {"2E3", 2000}, {"2d-2", 0.02f}, {"25e+1DM", 250},  // exponents with E or D
      {"1.5e", 1.5f}, {"1E+", 1}, {"1Ex", 1},            // a letter without exponent digits is not one
      {"6.8", 6.8f},                                     // rounded once, to single precision
      {"3.4028235E38", FLT_MAX}, {"1E-50", 0}, {"-0.0000001e-40", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LineNumber(c.entry), c.value) << c.entry;
}

TEST(LineEntry, NumberBeyondSinglePrecisionIsAnOverflow) {
  const std::string entries[] = {"1E39", "-4e38", "1D400", "1e99999999999999999999", std::string(60, '9')};
  for (const std::string& entry : entries) {
    try {
      LineNumber(entry);
      ADD_FAILURE() << entry << " was taken";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), dos_codes::kOverflow) << entry;
    }
  }
}

TEST(LineEntry, TextUpToTheFirstCommaOrInQuotes) {
  struct Case {
    const char* entry;
    const char* text;
  };
  const Case cases[] = {
      {"Meier, Hans", "Meier"}, {" \tMeier", "Meier"}, {",Meier", ""}, {"", ""},
      {"\"Meier, Hans\" Köln", "Meier, Hans"}, {"  \"open", "open"}, {"Haus \"Linde\"", "Haus \"Linde\""},
  };
  for (const Case& c : cases) EXPECT_EQ(LineText(c.entry), c.text) << c.entry;
}

}  // namespace
}  // namespace kelvorati
