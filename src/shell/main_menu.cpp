// The main menu: the panel of ten calculations, the information texts and quitting.
#include <string>

#include "platform/cp437.h"
#include "screen/line_output.h"
#include "shell/shell_screens.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

struct MenuEntry {
  const char* item;  // exactly 34 characters
  EntryPoint entry;
};

// Rows 12–21 of the menu. Items 1 to 5 carry the "*" in their first column.
const MenuEntry kDispatchTable[10] = {
    {"*<1> HAUSKAUF ODER MIETE ?        ", EntryPoint::RentOrBuy},
    {"*<2> FINANZIELLE BELASTBARKEIT    ", EntryPoint::Affordability},
    {"*<3> WERTERMITTLUNG               ", EntryPoint::Valuation},
    {"*<4> FINANZIERUNGSBERECHNUNG      ", EntryPoint::Financing},
    {"*<5> KOSTENPLAN FÜR IHR EIGENHEIM ", EntryPoint::CostPlan},
    {" <6> BAUSPAREN I                  ", EntryPoint::BuildingSavings},
    {" <7> HYPOTHEKENTILGUNGSPLAN I     ", EntryPoint::AnnuityPlan},
    {" <8> HYPOTHEKENTILGUNGSPLAN II    ", EntryPoint::EqualInstalmentPlan},
    {" <9> HYPOTHEKENRESTSCHULD         ", EntryPoint::RemainingDebt},
    {" <0> HYPOTHEKENTILGUNGSDAUER      ", EntryPoint::RepaymentDuration},
};

struct InfoKey {
  char letter;
  const char* file;
};
constexpr InfoKey kInfoKeys[] = {
    {'I', "HANDBUCH.TXT"}, {'S', "STEUERTP.TXT"}, {'F', "FINANZTP.TXT"}, {'C', "CHECKLST.TXT"}, {'M', "WERBUNG.TXT"},
};

void WriteItem(Program& program, int k, Colour foreground, Colour background) {
  WriteAt(program.text(), 11 + k, 4, foreground, background, program.MenuItems[k]);
}

void Highlight(Program& program) {
  WriteItem(program, program.MenuSelection, Colour::Black, Colour::Cyan);
  program.text().SetColour(Colour::Yellow, Colour::Blue);
  program.text().Locate(23, 11);
}

void Beep(Program& program) { program.platform.Tone(2000, 1); }

}  // namespace

EntryPoint CalculationForDigit(char digit) {
  if (digit < '0' || digit > '9') return EntryPoint::MainMenu;
  int index = digit == '0' ? 9 : digit - '1';
  return kDispatchTable[index].entry;
}

EntryPoint MainMenu(Program& program) {
  program.screen.StopClock();
  DrawMainMenuScreen(program);
  for (int k = 1; k <= 10; ++k) program.MenuItems[k] = cp437::FromUtf8(kDispatchTable[k - 1].item);
  program.MenuSelection = 1;
  for (int k = 1; k <= 10; ++k) WriteItem(program, k, Colour::Yellow, Colour::Blue);
  Highlight(program);

  for (;;) {
    Key key = program.platform.PollUntilKey();
    if (!key.IsExtended() && key.code >= '0' && key.code <= '9') return CalculationForDigit(static_cast<char>(key.code));
    if (key == keys::Enter) return kDispatchTable[program.MenuSelection - 1].entry;
    if (key == keys::Down || key == keys::Up) {
      WriteItem(program, program.MenuSelection, Colour::Yellow, Colour::Blue);
      program.MenuSelection += key == keys::Down ? 1 : -1;
      if (program.MenuSelection > 10 || program.MenuSelection < 1) {
        program.MenuSelection = program.MenuSelection > 10 ? 10 : 1;
        Beep(program);
      }
      Highlight(program);
      continue;
    }
    for (const InfoKey& info : kInfoKeys) {
      if (key.IsLetter(info.letter)) {
        program.InfoFileName = info.file;
        return EntryPoint::ShowInfoText;
      }
    }
    if (key.IsLetter('Q')) {
      program.text().ClearScreen();
      return EntryPoint::Quit;
    }
  }
}

}  // namespace kelvorati
