/*
 * Checks the dialogue that offers an information text on the printer or on the screen. Some tests
 * drive the whole program through PrintingRun, where the first key picks the text in the menu and
 * the next one answers the dialogue. Others use Dialogue, which sets InfoFileName and
 * ReturnToValuation on the Program by hand and calls ShowInfoText once, so the returned EntryPoint
 * can be checked. Text files have to be in the ScratchDirectory before either is built, because
 * both do their whole run in the constructor.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculations/calculations.h"
#include "support/printing_run.h"
#include "shell/shell_screens.h"

namespace kelvorati {
namespace {

using test_support::AtMainMenu;
using test_support::PrintingRun;
using test_support::ScratchDirectory;

// What the printer gets before and after the file of an information text.
const std::string kBefore("\x1bN\x06\r\n\x1b" "c\x00\r\n", 10);
// ESC, O, CR, LF and form feed make 5 bytes. kBefore cannot do without its count of 10: it holds a
// zero byte, which would end a plain literal early.
const std::string kAfter("\x1bO\r\n\f", 5);


TEST(InfoText, MenuLettersPrintTheirFileBetweenTheControlBytes) {
  ScratchDirectory dir;
  struct Case {
    const char* keys;
    const char* file;
  };
  // Three keys each: the menu letter, D for the printer, and a key that starts printing. Enter, a
  // space and x take turns as the last one because any key will do there.
  const Case cases[] = {
      {"ID{Enter}", "HANDBUCH.TXT"}, {"sd ", "STEUERTP.TXT"}, {"FDx", "FINANZTP.TXT"},
      {"cD{Enter}", "CHECKLST.TXT"}, {"mD{Enter}", "WERBUNG.TXT"},
  };
  for (const Case& c : cases) {
    // Control bytes and a DOS end-of-file mark in the file go to the printer unchanged.
    const std::string content = std::string("Inhalt von ") + c.file + "\r\n\x1b" "E\x84\r\n\x1a";
    dir.Write(c.file, content);
    PrintingRun run(c.keys);
    EXPECT_EQ(run.printer->bytes, kBefore + content + kAfter) << c.keys;
    EXPECT_EQ(run.printer->flushes, 1) << c.keys;
    EXPECT_TRUE(AtMainMenu(run)) << c.keys;
  }
}

// What the text slots ask for, run on the given keys; the dialogue is entered directly.
struct Dialogue {
  // Members are built in this order: the platform writes to out and the program runs on the
  // platform, so neither may move up.
  std::ostringstream out;
  HeadlessPlatform platform;
  test_support::RecordingPrinter* printer;
  Program program;
  // No test here expects Quit, so a call that never returned cannot pass for one that chose a
  // screen.
  EntryPoint next = EntryPoint::Quit;
  bool ended_waiting = false;

  Dialogue(const char* keys, const char* file, InfoTextReturn return_to_valuation = InfoTextReturn::MainMenu)
      : platform(ParseKeyScript(keys), test_support::kTestClockForPrinting, out), program(platform, TheCalculations()) {
    auto recording = std::make_unique<test_support::RecordingPrinter>();
    // The pointer is taken before the move hands the printer to the platform, which owns it from
    // then on.
    printer = recording.get();
    platform.SetPrinter(std::move(recording));
    program.InfoFileName = file;
    program.ReturnToValuation = return_to_valuation;
    // A script that runs out while the dialogue waits for a key surfaces as EndOfInput. The screen
    // and the printer bytes stay as they were at that moment.
    try {
      next = ShowInfoText(program);
    } catch (const EndOfInput&) {
      ended_waiting = true;
    }
  }
  std::string Row(int row) const {
    std::string bytes;
    for (int col = 1; col <= 80; ++col) bytes += static_cast<char>(platform.Text().CharAt(row, col));
    // The cells hold CP437 bytes; converted to UTF-8, the row compares equal to the literals in
    // this source.
    return cp437::ToUtf8(bytes);
  }
};

// The opening bytes are already out when the missing file is noticed. The message then waits for a
// key, and only the x of the second script lets the closing bytes follow.
TEST(InfoText, MissingFileIsReportedAndTheControlBytesStillFrameTheCopy) {
  ScratchDirectory dir;
  Dialogue waiting("D{Enter}", "FEHLT.TXT");
  EXPECT_TRUE(waiting.ended_waiting);
  EXPECT_EQ(waiting.Row(25).rfind("Datei nicht gefunden - FEHLT.TXT", 0), 0u) << waiting.Row(25);
  EXPECT_EQ(waiting.printer->bytes, kBefore);

  Dialogue done("D{Enter}x", "FEHLT.TXT");
  EXPECT_EQ(done.printer->bytes, kBefore + kAfter);
  EXPECT_EQ(done.next, EntryPoint::MainMenu);
}

TEST(InfoText, DialogueTakesOnlyDOrB) {
  PrintingRun run("I{Esc}x{Enter}{Down}7q");
  EXPECT_EQ(run.Row(2, 15, 56), " Textdatei auf Drucker ausgeben        = D");
  EXPECT_EQ(run.Row(3, 15, 56), " Textdatei auf dem Bildschirm ausgeben = B");
  EXPECT_EQ(run.Row(6, 15, 56), "     SELEKTIONSAUSWAHL D oder B :         ");
  EXPECT_EQ(run.Attr(2, 15), 0x70);
  // Cleared in the menu's yellow on blue, so the screen is blue around the prompts.
  EXPECT_EQ(run.Attr(20, 1), 0x1E);
  EXPECT_EQ(run.text().CursorRow(), 6);
  // The prompt starts in column 15 and its colon is the 33rd character, so it sits in column 47
  // and the cursor right behind it.
  EXPECT_EQ(run.text().CursorCol(), 48);
  EXPECT_TRUE(run.text().CursorVisible());
  EXPECT_EQ(run.text().CursorStartLine(), 0);
  EXPECT_EQ(run.text().CursorEndLine(), 7);
  EXPECT_EQ(run.printer->writes, 0);
}

TEST(InfoText, PrinterPromptAndItsEscape) {
  PrintingRun prompt("CD");
  EXPECT_EQ(prompt.Row(5, 12, 72), " 1. Drucker einschalten                                      ");
  EXPECT_EQ(prompt.Row(12, 12, 75), " Nach der Datenübergabe wird automatisch das Menübild erscheinen");
  EXPECT_EQ(prompt.Row(15, 12, 72), " ZUM DRUCKEN BELIEBIGE TASTE DRÜCKEN.. oder Esc = Abbrechen  ");
  EXPECT_EQ(prompt.Attr(15, 12), 0x07);
  EXPECT_EQ(prompt.Attr(5, 12), 0x70);
  EXPECT_EQ(prompt.Attr(24, 80), 0x70);
  EXPECT_FALSE(prompt.text().CursorVisible());

  PrintingRun escaped("CD{Esc}");
  // Even the opening control bytes wait for the key at this prompt, so Esc leaves the printer
  // untouched.
  EXPECT_EQ(escaped.printer->writes, 0);
  EXPECT_TRUE(AtMainMenu(escaped));
}

TEST(InfoText, ScreenPathShowsTheFileInTheViewerThenTheMenu) {
  ScratchDirectory dir;
  dir.Write("FINANZTP.TXT", "Erste Zeile\r\n");
  // The script ends inside the viewer, which leaves its title row and the first line of text on
  // the screen to be read.
  PrintingRun viewing("Fb");
  EXPECT_EQ(viewing.Row(1, 1, 21), " LESEN  FINANZTP.TXT ");
  EXPECT_EQ(viewing.Row(2, 1, 11), "Erste Zeile");

  PrintingRun left("Fb{Esc}");
  EXPECT_TRUE(AtMainMenu(left));
  EXPECT_EQ(left.printer->writes, 0);
}

// Entered from the valuation, both paths end in its form with a fresh title frame; Esc at the
// printer prompt goes to the menu and forgets the valuation, so the next text returns to the menu.
TEST(InfoText, ReturnToValuation) {
  ScratchDirectory dir;
  dir.Write("WERTMITT.TXT", "Noten\r\n");
  struct Case {
    const char* keys;
    InfoTextReturn return_to_valuation;
    EntryPoint next;
    const char* printed;
  };
  const Case cases[] = {
      {"B{Esc}", InfoTextReturn::ValuationForm, EntryPoint{ValuationForm}, ""},
      {"D{Enter}", InfoTextReturn::ValuationForm, EntryPoint{ValuationForm}, "Noten\r\n"},
      {"B{Esc}", InfoTextReturn::MainMenu, EntryPoint::MainMenu, ""},
  };
  for (const Case& c : cases) {
    Dialogue dialogue(c.keys, "WERTMITT.TXT", c.return_to_valuation);
    EXPECT_EQ(dialogue.next, c.next) << c.keys;
    // Both ways through the dialogue leave the return target as it was; only Esc at the printer
    // prompt resets it.
    EXPECT_EQ(dialogue.program.ReturnToValuation, c.return_to_valuation) << c.keys;
    // An empty text stands for a run that must not print at all. For "Noten\r\n" the printer gets
    // 10 + 7 + 5 = 22 bytes.
    EXPECT_EQ(dialogue.printer->bytes, *c.printed ? kBefore + c.printed + kAfter : "") << c.keys;
    if (c.next == EntryPoint{ValuationForm}) {
      // Dialogue draws no frame itself, so the title and the running timer can only come from
      // ShowInfoText.
      EXPECT_NE(dialogue.Row(2).find("K E L V O R A T I  4.0"), std::string::npos) << c.keys;
      EXPECT_TRUE(dialogue.platform.TimerEnabled()) << c.keys;
    }
  }

  Dialogue escaped("D{Esc}", "WERTMITT.TXT", InfoTextReturn::ValuationForm);
  EXPECT_EQ(escaped.next, EntryPoint::MainMenu);
  EXPECT_EQ(escaped.program.ReturnToValuation, InfoTextReturn::MainMenu);
  EXPECT_TRUE(escaped.printer->bytes.empty());
}

}  // namespace
}  // namespace kelvorati
