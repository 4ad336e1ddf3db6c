// Calculation 1: 30 years of rising rent against the interest of buying on credit.
#include <string>

#include "calculations/purchase/purchase_calculations.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "finance/rent_or_buy_computation.h"
#include "shell/calculation_keys.h"
#include "shell/entry_form.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {

namespace {

// Compares the rent paid over 30 years with the interest on a purchase and shows the difference.
// RentOrBuy reads four values into a local case, leaves early or rejects the rate where needed,
// and otherwise runs the computation steps in order before ShowResult writes the sums. ShowResult
// only formats what the case holds, apart from the end result, which it asks RentOrBuyEndResult
// for, so both totals must be complete when it is called. Its amounts start at column 60 and are
// eleven characters wide, which puts them under one another up to column 70.
void ShowResult(TextDisplay& text, const RentOrBuyCase& c) {
  WriteAt(text, 15, 5, Colour::LightRed, Colour::Black,
          "Bei nur 3%-iger Mieterhöhung pro Jahr, ergibt         "_cp);
  WriteAt(text, 16, 5, Colour::LightRed, Colour::Black,
          "sich nach 30 Jahren bei der o.g. Anfangskaltmiete     "_cp);
  WriteAt(text, 17, 5, Colour::LightRed, Colour::Black,
          "folgende Mietausgaben an den Vermieter -----> -  DM : "_cp);
  WriteAt(text, 18, 5, Colour::LightRed, Colour::Black,
          "Bei Kauf würde folgende Zinssumme  fällig werden DM : "_cp);
  WriteAt(text, 19, 5, Colour::LightMagenta, Colour::Black,
          "───────────────────────────────────────────────────────═══════════"_cp);
  WriteAt(text, 17, 60, Colour::LightRed, Colour::Black, FormatMask(c.rentTotal, "########.##"));
  WriteAt(text, 18, 60, Colour::LightRed, Colour::Black, FormatMask(c.interestTotal, "########.##"));
  WriteAt(text, 20, 5, Colour::LightRed, Colour::Black,
          "≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡  END-ERGEBINS  ≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡: "_cp);
  WriteAt(text, 21, 5, Colour::LightRed, Colour::Black,
          "(+ = gespart  /  - = mehr gezahlt - <H>ilfe) lesen ! )"_cp);
  WriteAt(text, 20, 60, Colour::LightRed, Colour::Black, FormatMask(RentOrBuyEndResult(c), "########.##"));
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kRentOrBuyCalculation{
    '1', "*<1> HAUSKAUF ODER MIETE ?        ", " <1> HAUSKAUF ODER MIETE ?        ",
     " <1> Mieten oder kaufen ? - Die Entscheidungshilfe !", RentOrBuy};

// Both the accepted and the rejected rate end in the same tone, key line and key loop; only a rent
// of zero skips them.
EntryPoint RentOrBuy(Program& program) {
  TextDisplay& text = program.text();
  program.screen.StartClock();
  DrawFrameScreen(program);
  RentOrBuyCase c;

  WriteAt(text, 3, 12, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kRentOrBuyCalculation.title));
  RunEntryFormWith(program,
                   {{"Derzeitiger Kaltmietbetrag : ", " DM"},
                    {"Kaufpreis der Wohnung      : ", " DM"},
                    {"Hypoth.zinssatz f. 10 Jahre: ", " %"},
                    {"Eigenkapital ( siehe <P> ) : ", " DM"}},
                   kEntryFormHint);
  // Field numbers count from 1 in the order of the form rows above, so reordering the rows means
  // renumbering these four reads.
  c.coldRent = FieldNumber(program, 1);
  c.flatPrice = FieldNumber(program, 2);
  c.tenYearRate = FieldNumber(program, 3);
  c.ownCapital = FieldNumber(program, 4);

  if (c.coldRent == 0) return EntryPoint::MainMenu;
  // The limit itself is accepted: 15 is calculated, 15.5 gets the message and no result.
  if (c.tenYearRate > 15) {
    WriteAt(text, 21, 5, Colour::LightGreen, Colour::Black, Blink::On,
            "Hypothekenzinssatz zu hoch. Normal 8 % - Höchstens jedoch 15 %"_cp);
  } else {
    // Must precede the two adding-up steps, which build on the yearly rent and the loan it works
    // out.
    ComputeYearRentAndLoan(c);
    WriteAt(text, 11, 50, Colour::LightGreen, Colour::Black, "Der Computer rechnet.....");
    // Brings the waiting message to the screen before the sums begin; otherwise it might not be
    // seen until they are done.
    program.platform.Refresh();
    AddUpRent(c);
    AddUpMortgageInterest(c);
    ShowResult(text, c);
    // The 25 blanks match the length of the waiting message exactly and wipe it out once the
    // result stands.
    WriteAt(text, 11, 50, Colour::LightGreen, Colour::Black, std::string(25, ' '));
  }

  program.platform.Tone(3000, 2);
  ShowStandardKeyLine(program);
  return RunStandardKeyLoop(program, RentOrBuy);
}

}  // namespace kelvorati
