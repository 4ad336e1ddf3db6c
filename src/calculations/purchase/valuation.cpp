// Calculation 3: today's value of the present property from its price, age and five grades.
#include <string>

#include "calculations/purchase/purchase_calculations.h"
#include "base/cp437.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "finance/valuation_computation.h"
#include "shell/calculation_keys.h"
#include "shell/entry_form.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {

namespace {

// From the form on: also where the information text comes back to.
EntryPoint RunValuationForm(Program& program) {
  TextDisplay& text = program.text();
  ValuationCase c;
  program.ReturnToValuation = InfoTextReturn::MainMenu;
  WriteAt(text, 23, 3, Colour::Yellow, Colour::Blue,
          " Reale Werte eingeben! Nächste Eingabezeile = ENTER        ESC zum rechnen.  "_cp);
  WriteAt(text, 3, 12, Colour::Yellow, Colour::Blue, cp437::FromUtf8(kValuationCalculation.title));

  RunEntryFormWith(program,
                   {{" Ehemaliger Kaufpreis      : ", " DM"},
                    {" Gekauft vor Anzahl Jahren : ", " JAHRE"},
                    {" Wohnwert                  : ", " ZAHL 1-4"},
                    {" Wohn- & Verkehrslage      : ", " ZAHL 1-4"},
                    {" Beschaffenheit/Außenanlage: ", " ZAHL 1-4"},
                    {" Bauzustand                : ", " ZAHL 1-4"},
                    {" Marktlage                 : ", " ZAHL 1-4"}},
                   kEntryFormHint);
  float* const fields[] = {&c.formerPrice,    &c.yearsOwned,     &c.livingValue, &c.locationGrade,
                           &c.conditionGrade, &c.structureGrade, &c.marketGrade};
  for (int k = 1; k <= 7; ++k) *fields[k - 1] = FieldNumber(program, k);

  if (c.formerPrice == 0) return EntryPoint::MainMenu;
  EstimateValue(c);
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
