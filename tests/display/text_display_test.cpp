/*
 * Exercises the text screen's cursor movement, scrolling and colour attributes, and the code page
 * table in both directions. The screen tests set a position or colours, act, then read cells,
 * attributes or the cursor back. Each of them builds its own TextDisplay, so no state passes
 * between them.
 */
#include "display/text_display.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"

namespace kelvorati {
namespace {

TEST(TextDisplay, PrintWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  TextDisplay text;
  text.SetColour(14, 1);
  text.Locate(25, 79);
  text.Print("abc");
  EXPECT_EQ(text.CharAt(24, 79), 'a');  // the screen moved up by one row when "c" wrapped
  EXPECT_EQ(text.CharAt(24, 80), 'b');
  EXPECT_EQ(text.CharAt(25, 1), 'c');
  EXPECT_EQ(text.AttrAt(25, 1), 0x1E);
  EXPECT_EQ(text.AttrAt(25, 2), 0x1E);  // the new row is blank in the current colours
}

TEST(TextDisplay, PrintZonesAreFourteenColumnsWide) {
  TextDisplay text;
  text.Locate(14, 37);
  text.Print("");
  // Zones start at columns 1, 15, 29 and 43, so column 37 lies in the third zone and moves on to
  // 43.
  text.NextPrintZone();
  EXPECT_EQ(text.CursorCol(), 43);
  text.Locate(3, 1);
  text.NextPrintZone();
  EXPECT_EQ(text.CursorCol(), 15);
}

TEST(TextDisplay, ForegroundAboveFifteenBlinks) {
  TextDisplay text;
  // 26 is 16 + 10: the 16 becomes the blink bit 0x80 and 10 stays as the foreground, giving 0x8A.
  // The next call must clear that bit again.
  text.SetColour(26, 0);
  EXPECT_EQ(text.CurrentAttribute(), 0x8A);
  text.SetColour(0, 7);
  EXPECT_EQ(text.CurrentAttribute(), 0x70);
}

TEST(TextDisplay, NamedColoursGiveTheAttributeBytesOfTheirNumbers) {
  struct Case {
    Colour foreground;
    Colour background;
    Blink blink;
    uint8_t attribute;
  };
  const Case cases[] = {
      {Colour::Yellow, Colour::Blue, Blink::Off, 0x1E},
      {Colour::LightGreen, Colour::Black, Blink::On, 0x8A},
      {Colour::Black, Colour::LightGrey, Blink::Off, 0x70},
      {Colour::White, Colour::Red, Blink::On, 0xCF},
  };
  for (const Case& c : cases) {
    TextDisplay text;
    text.SetColour(c.foreground, c.background, c.blink);
    EXPECT_EQ(text.CurrentAttribute(), c.attribute);
    EXPECT_EQ(Attribute(c.foreground, c.background, c.blink), c.attribute);
    EXPECT_EQ(ForegroundOf(c.attribute), c.foreground);
    // The blink bit must not leak into the background: 0xCF has 0xC in its high half, yet gives
    // red (4), not 12.
    EXPECT_EQ(BackgroundOf(c.attribute), c.background);
  }
}

TEST(Cp437, PcGlyphsAndTheWayBack) {
  struct Glyph {
    uint8_t code;
    char32_t shown;
  };
  for (Glyph g : {Glyph{4, U'♦'}, Glyph{1, U'☺'}, Glyph{176, U'░'}, Glyph{196, U'─'}, Glyph{205, U'═'},
                  Glyph{240, U'≡'}, Glyph{225, U'ß'}, Glyph{142, U'Ä'}, Glyph{129, U'ü'}, Glyph{0, U' '}}) {
    EXPECT_EQ(cp437::ToUnicode(g.code), g.shown) << int(g.code);
  }
  // Starts at 1 because code 0 is shown as a space, and a space has to come back as 32.
  for (int code = 1; code < 256; ++code) {
    auto back = cp437::FromUnicode(cp437::ToUnicode(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  // The literal is split because a hex escape takes in every hex digit that follows, and the C of
  // CHSTE is one.
  EXPECT_EQ("(N)ÄCHSTE ░"_cp, "(N)\x8E" "CHSTE \xB0");
}

}  // namespace
}  // namespace kelvorati
