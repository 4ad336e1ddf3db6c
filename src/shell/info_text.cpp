// The information-text dialogue: a text to the printer or to the viewer.
#include <string>

#include "base/cp437.h"
#include "screen/line_output.h"
#include "shell/error_trap.h"
#include "shell/program.h"
#include "shell/shell_screens.h"
#include "shell/text_viewer.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

EntryPoint LeaveInfoText(Program& program) {
  if (program.ReturnToValuation == InfoTextReturn::ValuationForm) {
    DrawFrameScreen(program);
    return program.calculations.valuation_form;
  }
  return EntryPoint::MainMenu;
}

// Skip over the perforation (6 lines) and the print-quality setting before the file, the skip
// cancelled and the page ejected after it. The trailing bytes go out even when the file is missing.
void PrintInfoText(Program& program) {
  PrinterDevice& printer = program.platform.Printer();
  printer.Write(std::string("\x1bN\x06\r\n", 5));
  printer.Write(std::string("\x1b" "c\x00\r\n", 5));
  program.platform.CopyFileToPrinter(program.InfoFileName);
  printer.Write(std::string("\x1bO\r\n", 4));
  printer.Write(std::string("\f", 1));
  EndPrintout(program);
}

EntryPoint PrinterPath(Program& program) {
  TextDisplay& text = program.text();
  text.SetColour(Colour::Black, Colour::LightGrey);
  text.ClearScreen();
  struct PromptLine {
    int row;
    const char* text;
  };
  static const PromptLine kPrompt[] = {
      {5, " 1. Drucker einschalten                                      "},
      {6, " 2. Papier einlegen (10 Blatt Din A4 oder Endlos)            "},
      {7, " 3. Drucker startklar machen                                 "},
      {9, " Mit ESC können Sie zum Hauptmenü zurückkehren,              "},
      {10, " und den Drucklauf abbrechen. Möchten Sie jedoch             "},
      {11, " die Infoblätter ausdrucken, dann bitte ENTER !              "},
      {12, " Nach der Datenübergabe wird automatisch das Menübild erscheinen"},
  };
  for (const auto& line : kPrompt) {
    text.Locate(line.row, 12);
    text.Print(cp437::FromUtf8(line.text));
  }
  WriteAt(text, 15, 12, Colour::LightGrey, Colour::Black,
          " ZUM DRUCKEN BELIEBIGE TASTE DRÜCKEN.. oder Esc = Abbrechen  "_cp);
  text.SetColour(Colour::Black, Colour::LightGrey);

  for (;;) {
    const Key key = program.platform.PollUntilKey();
    if (key == keys::Esc) {
      text.ClearScreen();
      program.ReturnToValuation = InfoTextReturn::MainMenu;
      return EntryPoint::MainMenu;
    }
    // A printer that is off or out of paper: the message stays in row 23 and the prompt waits
    // again, so the user can switch it on and press a key, or leave with Esc.
    if (TryPrint(program, [&] { PrintInfoText(program); })) return LeaveInfoText(program);
    text.SetColour(Colour::Black, Colour::LightGrey);
  }
}

}  // namespace

EntryPoint ShowInfoText(Program& program) {
  TextDisplay& text = program.text();
  program.screen.StopClock();
  text.ClearScreen();
  WriteAt(text, 2, 15, Colour::Black, Colour::LightGrey, " Textdatei auf Drucker ausgeben        = D");
  WriteAt(text, 3, 15, Colour::Black, Colour::LightGrey, " Textdatei auf dem Bildschirm ausgeben = B");
  text.SetCursorShape(0, 7);
  text.SetCursorVisible(true);
  WriteAt(text, 6, 15, Colour::Black, Colour::LightGrey, "     SELEKTIONSAUSWAHL D oder B :         ");

  for (;;) {
    text.Locate(6, 48);
    text.SetColour(Colour::LightGrey, Colour::Black);
    const Key key = program.platform.PollUntilKey();
    if (key.IsLetter('D') || key.IsLetter('B')) {
      text.SetColour(Colour::Black, Colour::LightGrey);
      text.SetCursorVisible(false);
      if (key.IsLetter('D')) return PrinterPath(program);
      ShowTextFile(program, program.InfoFileName);
      return LeaveInfoText(program);
    }
  }
}

}  // namespace kelvorati
