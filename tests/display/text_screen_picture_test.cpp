/*
 * Checks that a kept picture of the text screen is redrawn only where it has to be. Update
 * compares the display, cursor and blink phase with what it last drew, and returns the blocks of
 * cells it drew again. The main test draws a form screen once, makes one change, and checks both
 * the returned blocks and the resulting picture. The others cover Forget and the conversion from
 * cells to pixels.
 */
#include "display/text_screen_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/colour.h"

namespace kelvorati {
namespace {

// Every glyph the full block, so that a cell drawn with the wrong colours shows in any pixel.
TextFont FullFont() {
  return TextFont::FromFileBytes(std::vector<uint8_t>(TextFont::kFileSize, 0xFF));
}

// A block is first row, last row, first column, last column, all counted from 1 and inclusive.
const std::vector<CellBlock> kEverything{CellBlock{1, TextDisplay::kRows, 1, TextDisplay::kCols}};

// A form's screen: a framed header with the clock in row 2, a blinking message in row 23, the
// cursor in a field.
TextDisplay FormScreen() {
  TextDisplay text;
  for (int col = 1; col <= TextDisplay::kCols; ++col) {
    text.SetCell(1, col, MakeCell(0xCD, Attribute(Colour::Yellow, Colour::Blue)));
  }
  text.Locate(2, 70);
  text.SetColour(Colour::White, Colour::Blue);
  text.Print("09:41:07");
  text.Locate(23, 2);
  text.SetColour(Colour::LightGreen, Colour::Black, Blink::On);
  text.Print("Weiter");
  // The cursor is placed last because Print moves it; the cases below count on it standing at row
  // 10, column 40.
  text.Locate(10, 40);
  text.SetCursorVisible(true);
  text.SetCursorShape(6, 7);
  return text;
}

TEST(TextScreenPicture, OnlyTheCellsThatChangedAreDrawnAgain) {
  struct Case {
    std::string what;
    std::function<void(TextDisplay&)> change;
    BlinkPhase phase;
    std::vector<CellBlock> drawn;
  };
  // The first Update uses this phase, so a case that passes another one tests the phase change
  // alone, unless it also changes the text.
  const BlinkPhase both_shown{true, true};
  const Case cases[] = {
      {"nothing changed", [](TextDisplay&) {}, both_shown, {}},
      {"the cursor blinks", [](TextDisplay&) {}, BlinkPhase{true, false}, {{10, 10, 40, 40}}},
      {"the characters blink", [](TextDisplay&) {}, BlinkPhase{false, true}, {{23, 23, 2, 7}}},
      {"the clock ticks", [](TextDisplay& t) { t.SetChar(2, 77, '8'); }, both_shown, {{2, 2, 77, 77}}},
      {"the cursor moves", [](TextDisplay& t) { t.Locate(11, 40); }, both_shown, {{10, 11, 40, 40}}},
      {"the cursor changes its shape",
       [](TextDisplay& t) { t.SetCursorShape(0, 7); },
       both_shown,
       {{10, 10, 40, 40}}},
      {"cells in two rows",
       [](TextDisplay& t) {
         // Changed cells in separate rows and columns stay two blocks, while the moved cursor's
         // old and new cells, one above the other, join into one.
         t.SetChar(5, 3, 'x');
         t.SetChar(7, 60, 'y');
       },
       both_shown,
       {{5, 5, 3, 3}, {7, 7, 60, 60}}},
      {"a cleared screen",
       [](TextDisplay& t) {
         // The colours are set first because clearing fills with the current ones. Cells that were
         // already blank in them are not drawn again, so only the header, clock, message and old
         // cursor cell are listed. The phase hides the cursor, so its place after clearing adds no
         // block.
         t.SetColour(Colour::LightGrey, Colour::Black);
         t.ClearScreen();
       },
       BlinkPhase{true, false},
       {{1, 1, 1, 80}, {2, 2, 70, 77}, {10, 10, 40, 40}, {23, 23, 2, 7}}},
  };
  const TextFont font = FullFont();
  for (const Case& c : cases) {
    TextDisplay text = FormScreen();
    TextScreenPicture picture;
    // A new picture has nothing to compare with, so its first Update must draw the whole screen.
    ASSERT_EQ(picture.Update(text, font, both_shown), kEverything);
    c.change(text);
    EXPECT_EQ(picture.Update(text, font, c.phase), c.drawn) << c.what;
    // What was left alone is as it was: the whole picture is the one drawn from scratch.
    EXPECT_EQ(picture.Picture().colour, RenderTextScreen(text, font, c.phase).colour) << c.what;
  }
}

TEST(TextScreenPicture, AfterForgetEverythingIsDrawnAgain) {
  const TextDisplay text = FormScreen();
  TextScreenPicture picture;
  picture.Update(text, FullFont(), {});
  // Without this call the second Update would find nothing changed and return no blocks.
  picture.Forget();
  EXPECT_EQ(picture.Update(text, FullFont(), {}), kEverything);
}

TEST(TextScreenPicture, TheCellsPixels) {
  // Cells count from 1 and pixels from 0: column 40 starts at 39 * 9 = 351 and row 10 at 9 * 16 =
  // 144. The full 80 by 25 cells give 720 by 400.
  EXPECT_EQ(PixelsOfCells(CellBlock{10, 10, 40, 40}), (PixelRect{39 * 9, 9 * 16, 9, 16}));
  EXPECT_EQ(PixelsOfCells(CellBlock{1, 25, 1, 80}), (PixelRect{0, 0, 720, 400}));
}

}  // namespace
}  // namespace kelvorati
