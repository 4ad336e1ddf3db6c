/*
 * Draws the key line below a calculation's results and turns the keys pressed there into the next
 * entry point. RunStandardKeyLoop hands each polled key to StandardResultKey until that returns an
 * entry point; an empty result means the screen stays and the next key is read. H returns the
 * calculation's own entry point just as N does, once the manual has been shown.
 */
#include "shell/calculation_keys.h"

#include <string>

#include "base/cp437.h"
#include "screen/line_output.h"
#include "shell/program.h"
#include "shell/text_viewer.h"

namespace kelvorati {

void ShowKeyLine(Program& program, std::string_view line, std::initializer_list<KeyLetter> letters) {
  TextDisplay& text = program.text();
  WriteAt(text, 23, 2, Colour::White, Colour::Blue, line);
  // The letters overwrite the finished line, so col is a display column: the line's leading blank
  // is in column 2, its bracket in 3 and the H in 4. A reworded line needs new columns.
  for (const KeyLetter& key : letters)
    WriteAt(text, 23, key.col, key.foreground, Colour::Blue, std::string(1, key.letter));
  text.Locate(23, 2);
  text.SetColour(Colour::LightGreen, Colour::Black, Blink::On);
}

void ShowStandardKeyLine(Program& program) {
  ShowKeyLine(program, " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UITT - ENDE KELVORATI 4.0 "_cp,
              {{4, 'H'}, {13, 'G'}, {23, 'N'}, {43, 'M'}, {51, 'Q'}});
}

void ShowManual(Program& program) { ShowTextFile(program, "HANDBUCH.TXT"); }

EntryPoint QuitProgram(Program& program) {
  program.text().ClearScreen();
  return EntryPoint::Quit;
}

void SayNotChartable(Program& program, int blanks_after) {
  TextDisplay& text = program.text();
  WriteAt(text, 21, 5, Colour::LightGreen, Colour::Black, Blink::On,
          "Zahlen sind nicht grafisch darstellbar !!!" + std::string(blanks_after, ' '));
}

std::optional<EntryPoint> StandardResultKey(Program& program, Key key, EntryPoint self, int blanks_after) {
  if (key.IsLetter('H')) {
    ShowManual(program);
    return self;
  }
  if (key.IsLetter('G')) {
    SayNotChartable(program, blanks_after);
    // The message leaves the results standing, so the loop goes on.
    return std::nullopt;
  }
  if (key.IsLetter('N')) return self;
  if (key.IsLetter('M')) return EntryPoint::MainMenu;
  if (key.IsLetter('Q')) return QuitProgram(program);
  return std::nullopt;
}

EntryPoint RunStandardKeyLoop(Program& program, EntryPoint self, int blanks_after) {
  for (;;) {
    if (auto next = StandardResultKey(program, program.platform.PollUntilKey(), self, blanks_after)) return *next;
  }
}

}  // namespace kelvorati
