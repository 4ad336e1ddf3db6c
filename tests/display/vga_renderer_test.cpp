#include "display/vga_renderer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

#include "frontends/headless/headless_platform.h"

namespace kelvorati {
namespace {

// A font whose every glyph is one pixel column: bit 7 on every line, so column 0 of a cell is the
// foreground and columns 1–7 the background.
TextFont LeftColumnFont() {
  return TextFont::FromFileBytes(std::vector<uint8_t>(TextFont::kFileSize, 0x80));
}
// A font whose every glyph is the full 8 × 16 block.
TextFont FullFont() {
  return TextFont::FromFileBytes(std::vector<uint8_t>(TextFont::kFileSize, 0xFF));
}

uint8_t CellPixel(const IndexedPicture& p, int row, int col, int x, int y) {
  return p.At((col - 1) * kCellWidth + x, (row - 1) * kCellHeight + y);
}

TEST(VgaRenderer, TheNinthColumnRepeatsTheEighthOnlyForTheLineDrawingCodes) {
  struct Case {
    uint8_t code;
    bool repeated;
  };
  // C0–DF join up with the next cell; the shades and the single vertical bars before them do not.
  const Case cases[] = {{0xBF, false}, {0xC0, true},  {0xC4, true},  {0xCD, true}, {0xDB, true},
                        {0xDF, true},  {0xE0, false}, {0xB0, false}, {'A', false}};
  TextDisplay text;
  for (const Case& c : cases) {
    text.SetCell(1, 1, static_cast<uint16_t>(Attribute(Colour::Yellow, Colour::Blue) << 8 | c.code));
    const IndexedPicture p = RenderTextScreen(text, FullFont(), {});
    for (int y = 0; y < kCellHeight; ++y) {
      EXPECT_EQ(CellPixel(p, 1, 1, 7, y), 14) << int{c.code};
      EXPECT_EQ(CellPixel(p, 1, 1, 8, y), c.repeated ? 14 : 1) << int{c.code} << " line " << y;
    }
  }
}

TEST(VgaRenderer, BlinkingCellsShowTheirBackgroundInTheHiddenPhase) {
  TextDisplay text;
  // Bit 7 blinks, so the background has only the three low bits: white-on-light-grey blinking is
  // white on grey, the light-grey being the eighth colour's place.
  text.SetCell(1, 1,
               static_cast<uint16_t>(Attribute(Colour::White, Colour::LightGrey, Blink::On) << 8 | 'x'));
  text.SetCell(1, 2, static_cast<uint16_t>(Attribute(Colour::White, Colour::Blue) << 8 | 'x'));
  const IndexedPicture shown = RenderTextScreen(text, LeftColumnFont(), BlinkPhase{true, true});
  const IndexedPicture hidden = RenderTextScreen(text, LeftColumnFont(), BlinkPhase{false, true});
  EXPECT_EQ(CellPixel(shown, 1, 1, 0, 5), 15);
  EXPECT_EQ(CellPixel(shown, 1, 1, 1, 5), 7);
  EXPECT_EQ(CellPixel(hidden, 1, 1, 0, 5), 7);
  EXPECT_EQ(CellPixel(hidden, 1, 2, 0, 5), 15);  // the cell that does not blink stays
}

TEST(VgaRenderer, TheCursorTakesItsShapeInItsCellsForegroundWhileShown) {
  struct Case {
    int start_line, end_line;
    int top, bottom;  // scan lines covered, of 0–15
  };
  const Case cases[] = {{6, 7, 13, 14}, {0, 7, 0, 15}, {3, 7, 6, 15}};
  for (const Case& c : cases) {
    TextDisplay text;
    text.SetCell(12, 40, static_cast<uint16_t>(Attribute(Colour::LightGreen, Colour::Red) << 8 | ' '));
    text.Locate(12, 40);
    text.SetCursorShape(c.start_line, c.end_line);
    text.SetCursorVisible(true);
    const IndexedPicture shown = RenderTextScreen(text, TextFont::Boxes(), BlinkPhase{true, true});
    const IndexedPicture off = RenderTextScreen(text, TextFont::Boxes(), BlinkPhase{true, false});
    for (int y = 0; y < kCellHeight; ++y) {
      const bool covered = y >= c.top && y <= c.bottom;
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(CellPixel(shown, 12, 40, x, y), covered ? 10 : 4) << c.start_line << " line " << y;
        EXPECT_EQ(CellPixel(off, 12, 40, x, y), 4);
      }
    }
    text.SetCursorVisible(false);
    EXPECT_EQ(CellPixel(RenderTextScreen(text, TextFont::Boxes(), {}), 12, 40, 3, c.bottom), 4);
  }
}

TEST(VgaRenderer, BlinkPhasesChangeExactlyWhenAnnounced) {
  EXPECT_TRUE(BlinkPhaseAt(0).characters_shown);
  EXPECT_TRUE(BlinkPhaseAt(0).cursor_shown);
  // Eight frames of 70 a second for the cursor, sixteen for the characters.
  EXPECT_FALSE(BlinkPhaseAt(120).cursor_shown);
  EXPECT_TRUE(BlinkPhaseAt(120).characters_shown);
  EXPECT_FALSE(BlinkPhaseAt(240).characters_shown);
  EXPECT_TRUE(BlinkPhaseAt(460).characters_shown);
  for (int64_t at : {int64_t{0}, int64_t{1}, int64_t{114}, int64_t{115}, int64_t{999}, int64_t{86'400'000}}) {
    const int64_t wait = MsUntilBlinkChange(at);
    ASSERT_GE(wait, 1);
    const auto same = [](BlinkPhase a, BlinkPhase b) {
      return a.characters_shown == b.characters_shown && a.cursor_shown == b.cursor_shown;
    };
    EXPECT_TRUE(same(BlinkPhaseAt(at), BlinkPhaseAt(at + wait - 1))) << at;
    EXPECT_FALSE(same(BlinkPhaseAt(at), BlinkPhaseAt(at + wait))) << at;
  }
}

TEST(VgaRenderer, OnlyAVisibleCursorOrAVisibleBlinkingCellMakesTheScreenBlink) {
  TextDisplay text;
  EXPECT_FALSE(TextScreenBlinks(text));
  // Blinking blanks in the background colour look the same in both phases.
  text.SetCell(1, 1, static_cast<uint16_t>(Attribute(Colour::Blue, Colour::Blue, Blink::On) << 8 | ' '));
  EXPECT_FALSE(TextScreenBlinks(text));
  text.SetCell(1, 1,
               static_cast<uint16_t>(Attribute(Colour::LightGreen, Colour::Black, Blink::On) << 8 | 'W'));
  EXPECT_TRUE(TextScreenBlinks(text));
  TextDisplay with_cursor;
  with_cursor.SetCursorVisible(true);
  EXPECT_TRUE(TextScreenBlinks(with_cursor));
}

// The renderer needs no machine: it draws whatever display content it is handed, in its mode, and
// its picture state follows what that content shows.
TEST(VgaRenderer, DrawsTheContentItIsHandedInItsMode) {
  TextDisplay text;
  GraphicsFrame frame;
  text.SetCell(1, 1, static_cast<uint16_t>(Attribute(Colour::Yellow, Colour::Blue) << 8 | 'A'));
  frame.SetPixel(3, 2, 12);
  const TextFont font = FullFont();

  const IndexedPicture shown_text = RenderDisplay({kTextVideoMode, text, frame}, font, {});
  EXPECT_EQ(shown_text.colour, RenderTextScreen(text, font, {}).colour);
  const IndexedPicture shown_frame = RenderDisplay({kGraphicsVideoMode, text, frame}, font, {});
  EXPECT_EQ(shown_frame.colour, frame.Pixels());

  const PictureState before = PictureStateAt({kGraphicsVideoMode, text, frame}, 0);
  text.SetCell(1, 2, static_cast<uint16_t>(Attribute(Colour::Yellow, Colour::Blue) << 8 | 'B'));
  EXPECT_EQ(PictureStateAt({kGraphicsVideoMode, text, frame}, 0), before) << "text changes do not show in graphics";
  frame.SetPixel(4, 2, 12);
  EXPECT_NE(PictureStateAt({kGraphicsVideoMode, text, frame}, 0), before);
  EXPECT_EQ(MsUntilPictureChanges({kGraphicsVideoMode, text, frame}, 0), -1);
}

TEST(TextFont, AGlyphFileHasExactly256Glyphs) {
  for (size_t size : {size_t{0}, size_t{4095}, size_t{4097}, size_t{8192}}) {
    EXPECT_THROW(TextFont::FromFileBytes(std::vector<uint8_t>(size)), std::invalid_argument) << size;
  }
}

// The glyph file built from Unifont, as the program finds it.
TEST(TextFont, TheBuiltGlyphFileHoldsEveryCodePageCharacter) {
  std::ostringstream out;
  HeadlessPlatform platform({}, DateTime{1993, 3, 5, 9, 41, 7}, out);
  const TextFont font = TextFont::FromFileBytes(platform.ReadDataFile(TextFont::kFileName));
  const auto ink = [&](uint8_t code) {
    int n = 0;
    for (int line = 0; line < kCellHeight; ++line) n += __builtin_popcount(font.Row(code, line));
    return n;
  };
  for (int code : {0, 32, 255}) EXPECT_EQ(ink(static_cast<uint8_t>(code)), 0) << code;
  // The control codes have their pictures too (☺, ♦, ►, ⌂ …).
  for (int code = 1; code < 256; ++code) {
    if (code != 32 && code != 255) {
      EXPECT_GT(ink(static_cast<uint8_t>(code)), 0) << code;
    }
  }
  for (int line = 0; line < kCellHeight; ++line) EXPECT_EQ(font.Row(0xDB, line), 0xFF);
  EXPECT_EQ(font.Row(0xC4, 7), 0xFF);  // ─ meets its neighbours on both sides
  EXPECT_GT(ink(0x8E), ink('A'));      // Ä has its dots
}

}  // namespace
}  // namespace kelvorati
