// Calculation 1: 30 years of rising rent against the interest of buying on credit.
#include <string>

#include "finance/arithmetic.h"
#include "calculations/purchase/purchase_calculations.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "shell/calculation_keys.h"
#include "shell/entry_form.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {

namespace {

struct RentOrBuyCase {
  float coldRent = 0;
  float flatPrice = 0;
  float tenYearRate = 0;
  float ownCapital = 0;
  float annuityRate = 0;
  float rentTotal = 0;
  double annuity = 0;
  double yearInterest = 0;
  double yearRepayment = 0;
  double remainingDebt = 0;
  double interestSum = 0;
  double interestTotal = 0;
};

constexpr int kRentYears = 30;

// Rent of 30 years, 3 % more every year; every step is stored in single precision.
void AddUpRent(RentOrBuyCase& c) {
  for (int year = 1; year <= kRentYears; ++year) {
    c.rentTotal = ToSingle(static_cast<double>(c.coldRent) + c.rentTotal);
    c.coldRent = ToSingle(static_cast<double>(c.coldRent) / 100 * 3 + c.coldRent);
  }
}

// Interest of a constant annuity (rate + 1 % initial repayment) until the remainder is smaller than
// the annuity, plus one more year's interest on that remainder.
void AddUpMortgageInterest(RentOrBuyCase& c) {
  c.annuityRate = ToSingle(1 + static_cast<double>(c.tenYearRate));
  c.annuity = Checked(static_cast<double>(c.flatPrice) / 100 * c.annuityRate);
  c.interestSum = 0;
  for (;;) {
    c.yearInterest = Checked(static_cast<double>(c.flatPrice) / 100 * c.tenYearRate);
    c.interestSum = Checked(c.yearInterest + c.interestSum);
    c.yearRepayment = Checked(c.annuity - c.yearInterest);
    c.remainingDebt = Checked(c.flatPrice - c.yearRepayment);
    float stored = ToSingle(c.remainingDebt);
    // A loan of 0 pays nothing and would never shrink; stop once the debt no longer changes.
    bool shrinking = stored != c.flatPrice;
    c.flatPrice = stored;
    if (!(c.annuity <= c.remainingDebt) || !shrinking) break;
  }
  c.yearInterest = Checked(static_cast<double>(c.flatPrice) / 100 * c.tenYearRate);
  c.interestTotal = Checked(c.yearInterest + c.interestSum);
}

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
  WriteAt(text, 20, 60, Colour::LightRed, Colour::Black,
          FormatMask(c.rentTotal - c.interestTotal, "########.##"));
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kRentOrBuyCalculation{
    '1', "*<1> HAUSKAUF ODER MIETE ?        ", " <1> HAUSKAUF ODER MIETE ?        ",
     " <1> Mieten oder kaufen ? - Die Entscheidungshilfe !", RentOrBuy};

EntryPoint RentOrBuy(Program& program) {
  TextDisplay& text = program.text();
  program.screen.StartClock();
  DrawFrameScreen(program);
  RentOrBuyCase c;

  WriteAt(text, 3, 12, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kRentOrBuyCalculation.title));
  program.FieldLabels[1] = "Derzeitiger Kaltmietbetrag : "_cp;
  program.FieldUnits[1] = " DM";
  program.FieldLabels[2] = "Kaufpreis der Wohnung      : "_cp;
  program.FieldUnits[2] = " DM";
  program.FieldLabels[3] = "Hypoth.zinssatz f. 10 Jahre: "_cp;
  program.FieldUnits[3] = " %";
  program.FieldLabels[4] = "Eigenkapital ( siehe <P> ) : "_cp;
  program.FieldUnits[4] = " DM";
  WriteAt(text, 23, 2, Colour::White, Colour::Blue,
          " Reale Werte eingeben! Nächste Eingabezeile = ENTER       ESC zum rechnen.    "_cp);
  text.SetColour(Colour::Yellow, Colour::Black);
  program.FieldCount = 4;
  RunEntryForm(program);
  c.coldRent = FieldNumber(program, 1);
  c.flatPrice = FieldNumber(program, 2);
  c.tenYearRate = FieldNumber(program, 3);
  c.ownCapital = FieldNumber(program, 4);

  if (c.coldRent == 0) return EntryPoint::MainMenu;
  if (c.tenYearRate > 15) {
    WriteAt(text, 21, 5, Colour::LightGreen, Colour::Black, Blink::On,
            "Hypothekenzinssatz zu hoch. Normal 8 % - Höchstens jedoch 15 %"_cp);
  } else {
    c.coldRent = ToSingle(12 * static_cast<double>(c.coldRent));
    c.flatPrice = ToSingle(static_cast<double>(c.flatPrice) - c.ownCapital);
    WriteAt(text, 11, 50, Colour::LightGreen, Colour::Black, "Der Computer rechnet.....");
    program.platform.Refresh();
    AddUpRent(c);
    AddUpMortgageInterest(c);
    ShowResult(text, c);
    WriteAt(text, 11, 50, Colour::LightGreen, Colour::Black, std::string(25, ' '));
  }

  program.platform.Tone(3000, 2);
  ShowStandardKeyLine(program);
  return RunStandardKeyLoop(program, RentOrBuy);
}

}  // namespace kelvorati
