// Calculation 3: today's value of the present property from its price, age and five grades.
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

struct ValuationCase {
  float formerPrice = 0;
  float yearsOwned = 0;
  float livingValue = 0;
  float locationGrade = 0;
  float conditionGrade = 0;
  float structureGrade = 0;
  float marketGrade = 0;
  float estimatedValue = 0;
};

// The percentage a grade of condition, state of repair or market stands for. Grades the table
// does not know (0, fractions) are used as typed, so a 0 makes the whole value 0.
float GradePercentage(float grade, float for_grade_1) {
  if (grade == 1) return for_grade_1;
  if (grade == 2) return 98;
  if (grade == 3) return 100;
  if (grade > 3) return 101;
  return grade;
}

// Applies one percentage step, rounded to single precision like every stored result.
float Percent(float value, double percentage) {
  return ToSingle(static_cast<double>(value) / 100 * percentage);
}

void Estimate(ValuationCase& c) {
  if (c.yearsOwned == 0) c.yearsOwned = 1;
  // Older, cheaper purchases are lifted first, the second surcharge tested on the raised price.
  if (c.formerPrice < 300000) c.formerPrice = ToSingle(static_cast<double>(c.formerPrice) + 10000);
  if (c.formerPrice < 200000) c.formerPrice = ToSingle(static_cast<double>(c.formerPrice) + 20000);
  if (c.livingValue > 4) c.livingValue = 4;

  const double price = c.formerPrice;
  c.estimatedValue = ToSingle(c.yearsOwned * (price / 100 * 5) + price);
  const double living = c.livingValue;
  c.estimatedValue = Percent(c.estimatedValue, living / 100 + 100 + living);
  c.estimatedValue = Percent(c.estimatedValue, 100 + static_cast<double>(c.locationGrade));

  c.conditionGrade = GradePercentage(c.conditionGrade, 90);
  c.estimatedValue = Percent(c.estimatedValue, c.conditionGrade);
  c.structureGrade = GradePercentage(c.structureGrade, 80);
  c.estimatedValue = Percent(c.estimatedValue, c.structureGrade);
  c.marketGrade = GradePercentage(c.marketGrade, 90);
  c.estimatedValue = Percent(c.estimatedValue, c.marketGrade);
}

// From the form on: also where the information text comes back to.
EntryPoint RunValuationForm(Program& program) {
  TextDisplay& text = program.text();
  ValuationCase c;
  program.ReturnToValuation = InfoTextReturn::MainMenu;
  WriteAt(text, 23, 3, Colour::Yellow, Colour::Blue,
          " Reale Werte eingeben! Nächste Eingabezeile = ENTER        ESC zum rechnen.  "_cp);
  WriteAt(text, 3, 12, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kValuationCalculation.title));

  const char* const labels[] = {
      " Ehemaliger Kaufpreis      : ", " Gekauft vor Anzahl Jahren : ", " Wohnwert                  : ",
      " Wohn- & Verkehrslage      : ", " Beschaffenheit/Außenanlage: ", " Bauzustand                : ",
      " Marktlage                 : ",
  };
  for (int k = 1; k <= 7; ++k) {
    program.FieldLabels[k] = cp437::FromUtf8(labels[k - 1]);
    program.FieldUnits[k] = k == 1 ? " DM" : k == 2 ? " JAHRE" : " ZAHL 1-4";
  }
  WriteAt(text, 23, 2, Colour::White, Colour::Blue,
          " Reale Werte eingeben! Nächste Eingabezeile = ENTER       ESC zum rechnen.    "_cp);
  text.SetColour(Colour::Yellow, Colour::Black);
  program.FieldCount = 7;
  RunEntryForm(program);
  float* const fields[] = {&c.formerPrice,    &c.yearsOwned,     &c.livingValue, &c.locationGrade,
                           &c.conditionGrade, &c.structureGrade, &c.marketGrade};
  for (int k = 1; k <= 7; ++k) *fields[k - 1] = FieldNumber(program, k);

  if (c.formerPrice == 0) return EntryPoint::MainMenu;
  Estimate(c);
  WriteAt(text, 20, 3, Colour::Yellow, Colour::Black,
          "Ihre Angaben in der Wertermittlung ergaben einen DM-Wert von: ");
  // Grades and years far beyond any real property make a value too wide for the mask: it stays
  // inside the frame, which ends after column 79.
  WriteAt(text, 20, 64, Colour::Yellow, Colour::Black, FormatMaskWithin(c.estimatedValue, "#########", 16));

  program.platform.Tone(3000, 2);
  ShowStandardKeyLine(program);
  return RunStandardKeyLoop(program, Valuation);
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kValuationCalculation{
    '3', "*<3> WERTERMITTLUNG               ", " <3> VERKEHRSWERTERMITTLUNG       ",
     " <3> WERTERMITTLUNG IHRES JETZIGEN EIGENTUMS", Valuation};

EntryPoint Valuation(Program& program) {
  TextDisplay& text = program.text();
  DrawFrameScreen(program);
  // The information-text dialogue comes back into the form while this is set.
  program.ReturnToValuation = InfoTextReturn::ValuationForm;

  WriteAt(text, 23, 2, Colour::LightGreen, Colour::Black, Blink::On,
          "  Zur korrekten Werteingabe zuvor Textdatei anzeigen/drucken  <J>a  <N>ein    ");
  WriteAt(text, 23, 65, Colour::LightGrey, Colour::Black, Blink::On, "J");
  WriteAt(text, 23, 71, Colour::LightGrey, Colour::Black, Blink::On, "N");
  for (;;) {
    Key key = program.platform.PollUntilKey();
    if (key.IsLetter('J')) {
      program.InfoFileName = "WERTMITT.TXT";
      return EntryPoint::ShowInfoText;
    }
    if (key.IsLetter('N')) return RunValuationForm(program);
  }
}

EntryPoint ValuationForm(Program& program) { return RunValuationForm(program); }

}  // namespace kelvorati
