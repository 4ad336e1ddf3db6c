// Calculation 4, second screen: financing means and their conditions, subsidies, incomes and tax
// items typed into a fixed mask, the subtotals and the monthly burden written in as soon as their
// inputs are known, then the key loop with the printed report.
#include <string>

#include "calculations/purchase/purchase_calculations.h"
#include "finance/financing_case.h"
#include "calculations/purchase/financing_report.h"
#include "calculations/purchase/financing_screens.h"
#include "base/cp437.h"
#include "screen/line_entry.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "shell/calculation_keys.h"
#include "shell/error_trap.h"
#include "shell/frame_cells.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

// Takes the second half of a financing calculation from an empty mask to a finished monthly
// burden. DrawBurdenMask lays down text and colours, then BurdenEntries walks through the fields
// in a fixed order, writing typed numbers straight into the caller's FinancingCase and showing
// subtotals between them. FinancingBurden frames this with the total carried over from the cost
// screen and the closing key loop. The positions in the row texts, the colour runs and the entry
// calls are separate literals for the same cells, so moving a field means changing them together.
constexpr uint8_t kGrey = Attribute(Colour::LightGrey, Colour::Black);
constexpr uint8_t kGreen = Attribute(Colour::LightGreen, Colour::Black);
constexpr uint8_t kYellow = Attribute(Colour::Yellow, Colour::Black);
constexpr uint8_t kBlueField = Attribute(Colour::LightGrey, Colour::Blue);
constexpr uint8_t kCyanField = Attribute(Colour::Black, Colour::Cyan);
constexpr uint8_t kResultBar = Attribute(Colour::Black, Colour::Green, Blink::On);

// Both columns are counted from 1 and belong to the run, so {4, 46, 62} covers 17 cells.
struct MaskRun {
  int row;
  int from;
  int to;
  uint8_t attribute;
};

// The mask row by row; the rows of shading only are made where it is drawn.
const char* const kMaskRows[] = {
    nullptr,  // 80 × "░"
    "░░                      K E L V O R A T I  4.0   <4> FINANZIERUNGSBERECHNUNG ░░░",
    nullptr,  // 80 × "░"
    "░ ÜBERTRAG - GESAMTKOSTEN/FINANZIERUNGSSUMME                   DM              ░",
    "░ <-FINANZIERUNGSMITTEL ->  <-KONDITIONEN->  <-GESAMT-BETRAG->    <MTL.KOSTEN> ░",
    "░ 1. EIGENKAP.│EIGENLEIST.                           │         DM              ░",
    "░ 2. ÖFFENTLICHE MITTEL       .  ZI   .  TG                    DM              ░",
    "░ 3. HYPOTHEK Z.ZT.           .  ZI   .  TG                    DM              ░",
    "░    AUSZAHLUNG│JAHRE FEST        %│     J.                                    ░",
    "░ 4. BAUSPARVERTRAGSSUMME                                      DM              ░",
    "░    GUTHABEN│DARLEHEN        .  ZI   .  TG          │         DM              ░",
    "░─SUMME DER FINANZIERUNGSMITTEL:─────────────                 ─DM─            ─░",
    "░ 5. AUFWENDUNGSDARLEHEN        QM X     DM                    DM              ░",
    "░ 6. MIETEINNAHME               QM X     DM                    DM              ░",
    "░ 7. EINKOMMEN:STAND ALT OHNE STEUERERSPARN.                   DM              ░",
    "░ 8.  % KAUFPREIS│ % V.50% GRUNDSTÜCKSKOSTEN         │         DM              ░",
    "░ 9. SCHULDZINSEN (ZWEIF.)                                     DM              ░",
    "░10. EINKOMMEN:STAND NEU MIT STEUERERSPARN.                    DM              ░",
    "░11.   KIND(ER) X      DM BAUKINDERGELD                        DM              ░",
    "░12. WOHNGELD P.A.                                             DM              ░",
    "░14. ZZGL. MONATL. BEWIRTSCHAFTUNGSKOSTEN                      DM              ░",
    "░─MONATL.BELASTUNG OHNE 14.│.. MIT 14.─────────────────────────DM─     │      ─░",
    "░ (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (D)RUCKEN  (Q)UIT-ENDE KV 4.0 ░",
    nullptr,  // 80 × "░"
};
// Colour runs of the mask: row, first and last column, attribute. Cells not named keep white on
// black from clearing the buffer.
// clang-format off
const MaskRun kMaskRuns[] = {
    {2, 3, 49, kFramePanel}, {2, 50, 76, kFrameTitle}, {2, 77, 77, kFramePanel}, {2, 78, 78, kFrameShadow},
    {3, 5, 79, kFrameShadow},
    {4, 2, 2, kYellow}, {4, 3, 45, kGreen}, {4, 46, 62, kResultBar}, {4, 63, 66, kGreen}, {4, 67, 68, kYellow},
    {6, 2, 2, kGrey}, {6, 3, 29, kYellow}, {6, 30, 45, kGrey}, {6, 46, 53, kBlueField}, {6, 54, 54, kYellow}, {6, 55, 62, kBlueField}, {6, 63, 68, kYellow}, {6, 69, 78, kGrey},
    {7, 2, 2, kGrey}, {7, 3, 28, kYellow}, {7, 29, 35, kCyanField}, {7, 36, 36, kGrey}, {7, 37, 43, kCyanField}, {7, 44, 45, kGrey}, {7, 46, 62, kCyanField}, {7, 63, 66, kYellow}, {7, 67, 78, kCyanField}, {7, 79, 79, kGrey},
    {8, 2, 2, kGrey}, {8, 3, 28, kYellow}, {8, 29, 35, kBlueField}, {8, 36, 36, kGrey}, {8, 37, 43, kBlueField}, {8, 44, 45, kGrey}, {8, 46, 62, kBlueField}, {8, 63, 66, kYellow}, {8, 67, 78, kBlueField}, {8, 79, 79, kGrey},
    {9, 2, 2, kGrey}, {9, 3, 28, kYellow}, {9, 29, 35, kCyanField}, {9, 36, 36, kYellow}, {9, 37, 43, kCyanField}, {9, 44, 66, kGrey}, {9, 67, 68, kYellow}, {9, 69, 79, kGrey},
    {10, 2, 2, kGrey}, {10, 3, 28, kYellow}, {10, 29, 45, kGrey}, {10, 46, 62, kCyanField}, {10, 63, 65, kYellow}, {10, 66, 66, kGrey}, {10, 67, 78, kCyanField}, {10, 79, 79, kGrey},
    {11, 2, 2, kGrey}, {11, 3, 28, kYellow}, {11, 29, 35, kBlueField}, {11, 36, 36, kGrey}, {11, 37, 43, kBlueField}, {11, 44, 45, kGrey}, {11, 46, 53, kBlueField}, {11, 54, 54, kYellow}, {11, 55, 62, kBlueField}, {11, 63, 65, kYellow}, {11, 66, 66, kGrey}, {11, 67, 68, kYellow}, {11, 69, 79, kGrey},
    {12, 2, 45, kGreen}, {12, 46, 62, kResultBar}, {12, 63, 66, kGreen}, {12, 67, 78, kResultBar}, {12, 79, 79, kGreen},
    {13, 2, 2, kGrey}, {13, 3, 28, kYellow}, {13, 29, 35, kBlueField}, {13, 36, 36, kGrey}, {13, 37, 43, kBlueField}, {13, 44, 45, kGrey}, {13, 46, 62, kBlueField}, {13, 63, 66, kYellow}, {13, 67, 78, kBlueField}, {13, 79, 79, kGrey},
    {14, 2, 2, kGrey}, {14, 3, 28, kYellow}, {14, 29, 35, kCyanField}, {14, 36, 36, kGrey}, {14, 37, 43, kCyanField}, {14, 44, 45, kGrey}, {14, 46, 62, kCyanField}, {14, 63, 66, kYellow}, {14, 67, 78, kCyanField}, {14, 79, 79, kGrey},
    {15, 2, 2, kGrey}, {15, 3, 45, kYellow}, {15, 46, 62, kBlueField}, {15, 63, 66, kYellow}, {15, 67, 79, kGrey},
    {16, 2, 4, kYellow}, {16, 5, 5, kGrey}, {16, 6, 7, kCyanField}, {16, 8, 8, kGrey}, {16, 9, 18, kYellow}, {16, 19, 20, kCyanField}, {16, 21, 21, kGrey}, {16, 22, 44, kYellow}, {16, 45, 45, kGrey}, {16, 46, 53, kCyanField}, {16, 54, 54, kYellow}, {16, 55, 62, kCyanField}, {16, 63, 65, kYellow}, {16, 66, 77, kGrey},
    {17, 2, 28, kYellow}, {17, 29, 45, kGrey}, {17, 46, 62, kBlueField}, {17, 63, 65, kYellow}, {17, 66, 79, kGrey},
    {18, 2, 43, kYellow}, {18, 44, 45, kGrey}, {18, 46, 62, kCyanField}, {18, 63, 65, kYellow}, {18, 66, 79, kGrey},
    {19, 2, 5, kYellow}, {19, 6, 6, kBlueField}, {19, 7, 18, kYellow}, {19, 19, 25, kBlueField}, {19, 26, 44, kYellow}, {19, 46, 62, kBlueField}, {19, 63, 65, kYellow},
    {20, 2, 45, kYellow}, {20, 46, 62, kCyanField}, {20, 63, 66, kYellow}, {20, 67, 78, kCyanField}, {20, 79, 79, kYellow},
    {21, 2, 45, kYellow}, {21, 67, 78, kBlueField},
    {22, 2, 66, kGreen}, {22, 67, 71, kResultBar}, {22, 72, 72, kGreen}, {22, 73, 78, kResultBar}, {22, 79, 79, kGreen},
    {23, 2, 3, kFramePanel}, {23, 4, 4, kFrameKeyLetter}, {23, 5, 12, kFramePanel}, {23, 13, 13, kFrameKeyLetter}, {23, 14, 22, kFramePanel}, {23, 23, 23, kFrameKeyLetter}, {23, 24, 42, kFramePanel}, {23, 43, 43, kFrameKeyLetter}, {23, 44, 50, kFramePanel}, {23, 51, 51, kFrameKeyLetter}, {23, 52, 61, kFramePanel}, {23, 62, 62, kFrameQuitLetter}, {23, 63, 79, kFramePanel},
};
// clang-format on

// The colours values are typed and shown in.
struct LineColours {
  Colour foreground;
  Colour background;
};
// These pairs are chosen per call to suit the painted fields. Typed text on blue is white,
// brighter than the light grey of kBlueField, while kOnCyan equals kCyanField and kOnGreen is
// kResultBar without the blink.
constexpr LineColours kOnBlue{Colour::White, Colour::Blue};
constexpr LineColours kOnCyan{Colour::Black, Colour::Cyan};
constexpr LineColours kOnGreen{Colour::Black, Colour::Green};

// Eleven characters wide, which fits the result positions: written from column 52 it ends at
// column 62, and from column 68 at column 78, the last cells of the fields painted there. A wider
// mask would run over the DM label or towards the frame.
constexpr const char* kMoneyMask = "########.##";
// The last column inside the frame of shading.
constexpr int kMaskLastCol = 79;

// The order matters: clearing sets the default colours, the texts go in next, the runs then
// recolour parts of them, and only the finished picture is shown with date and clock.
void DrawBurdenMask(Screen& s) {
  s.ClearScreenBuffer(1);
  for (int row = 1; row <= 24; ++row) {
    // Screen rows count from 1 and the table from 0. The loop reads exactly 24 entries, so a row
    // that isn't wanted has to stay in the table as nullptr; that entry becomes 80 cells of
    // shading.
    const char* text = kMaskRows[row - 1];
    // The conversion to CP437 turns a box-drawing character or umlaut into a single byte and thus
    // a single cell. Without it the multi-byte UTF-8 text would push later columns out of line
    // with the colour runs.
    s.PutText(Pos(row, 1), text ? cp437::FromUtf8(text) : Shade(80));
  }
  // The length adds 1 because both ends are included: columns 3 to 49 make 47 cells.
  for (const MaskRun& run : kMaskRuns)
    s.PaintRun(Pos(run.row, run.from), run.to - run.from + 1, run.attribute);
  ShowWithDateAndClock(s);
}

// The entries and results of the mask, in the order they are typed and computed.
class BurdenEntries {
 public:
  // Only references are kept, so the program and the case must outlive this object. What is typed
  // is in the caller's case at once, with no separate step to take it over.
  BurdenEntries(Program& program, FinancingCase& c) : program_(program), text_(program.text()), c_(c) {}

  // A number typed at (row, col) in the given colours. Many fields are narrower than what is
  // typed into them, so the echo may run on over the mask to the right, up to the frame.
  void Enter(int row, int col, LineColours colours, float FinancingCase::*field) {
    // ReadLine is given no position or colour, so the cursor and the colours have to be set before
    // it is called.
    text_.Locate(row, col);
    text_.SetColour(colours.foreground, colours.background);
    // The pointer to member picks the target, which lets one function serve all the typed fields.
    // The number is stored as LineNumber returns it; no range is checked here.
    c_.*field = LineNumber(ReadLine(program_.platform, kMaskLastCol));
  }

  // Writes a computed value without touching the case, so it must be called after the computation
  // that fills the value in.
  void Show(int row, int col, LineColours colours, float value) {
    WriteAt(text_, row, col, colours.foreground, colours.background, FormatMask(value, kMoneyMask));
  }

  // One straight pass with no way back to an earlier field. The Compute calls stand between the
  // entries, after the inputs typed for them and directly before the Show calls for their results;
  // moving one up would work with values not yet typed in this pass.
  void Run() {
    FinancingCase& c = c_;
    using F = FinancingCase;
    Enter(6, 46, kOnBlue, &F::equity);
    Enter(6, 55, kOnCyan, &F::ownWork);
    Enter(7, 29, kOnCyan, &F::publicRate);
    Enter(7, 37, kOnCyan, &F::publicRepayment);
    Enter(7, 46, kOnCyan, &F::publicAmount);
    Enter(7, 68, kOnCyan, &F::publicMonthly);
    Enter(8, 29, kOnBlue, &F::mortgageRate);
    Enter(8, 37, kOnBlue, &F::mortgageRepayment);
    Enter(8, 46, kOnBlue, &F::mortgageAmount);
    Enter(8, 68, kOnBlue, &F::mortgageMonthly);
    Enter(9, 29, kOnCyan, &F::mortgagePayout);
    Enter(9, 37, kOnCyan, &F::mortgageFixedYears);
    Enter(10, 46, kOnCyan, &F::savingsContract);
    Enter(10, 68, kOnCyan, &F::savingsMonthly);
    Enter(11, 29, kOnBlue, &F::savingsLoanRate);
    Enter(11, 37, kOnBlue, &F::savingsLoanRepayment);
    Enter(11, 46, kOnBlue, &F::savingsBalance);
    Enter(11, 55, kOnBlue, &F::savingsLoan);
    // Comes after the 18 entries of rows 6 to 11, so the sums in row 12 can draw on the amounts
    // and monthly costs typed for own funds, public means, mortgage and building savings.
    ComputeFinancingTotals(c);
    Show(12, 52, kOnGreen, c.financingTotal);
    Show(12, 68, kOnGreen, c.financingMonthly);

    Enter(13, 29, kOnBlue, &F::subsidyArea);
    Enter(13, 37, kOnBlue, &F::subsidyPerArea);
    // Area and amount per area are typed, while the year's and the month's figures are results.
    // The rent in row 14 follows the same pattern, so these four right-hand fields have no Enter
    // call.
    ComputeSubsidy(c);
    Show(13, 52, kOnBlue, c.subsidyYear);
    Show(13, 68, kOnBlue, c.subsidyMonthly);
    Enter(14, 29, kOnCyan, &F::rentArea);
    Enter(14, 37, kOnCyan, &F::rentPerArea);
    ComputeRent(c);
    Show(14, 52, kOnCyan, c.rentYear);
    Show(14, 68, kOnCyan, c.rentMonthly);

    Enter(15, 52, kOnBlue, &F::incomeOld);
    // Percentages and deductions are typed separately. Nothing between these entries derives one
    // from the other, so a changed percentage doesn't alter the deduction beside it.
    Enter(16, 6, kOnCyan, &F::pricePercent);
    Enter(16, 19, kOnCyan, &F::landPercent);
    Enter(16, 46, kOnCyan, &F::priceDeduction);
    Enter(16, 55, kOnCyan, &F::landDeduction);
    Enter(17, 52, kOnBlue, &F::debtInterest);
    // Waits for the debt interest, the last of the tax items, so that the new income is shown once
    // the old income and the deductions are in.
    ComputeIncomeNew(c);
    Show(18, 52, kOnCyan, c.incomeNew);
    Enter(19, 6, kOnCyan, &F::childCount);
    Enter(19, 19, kOnCyan, &F::childAmount);
    ComputeChildTotal(c);
    Show(19, 52, kOnCyan, c.childTotal);
    Enter(20, 52, kOnCyan, &F::housingBenefitYear);
    // The benefit is typed as a yearly amount in the middle column; its monthly counterpart is
    // computed and goes to the monthly column at 68.
    ComputeHousingBenefitMonthly(c);
    Show(20, 68, kOnCyan, c.housingBenefitMonthly);
    Enter(21, 68, kOnBlue, &F::runningCosts);
    // Has to stay last: the running costs of item 14 are the final input, and by now the earlier
    // calls have filled in the monthly amounts. The two results are the burden without and with
    // item 14.
    ComputeBurden(c);
    Show(22, 52, kOnGreen, c.burdenWithout);
    Show(22, 68, kOnGreen, c.burdenWith);
  }

 private:
  Program& program_;
  TextDisplay& text_;
  FinancingCase& c_;
};

}  // namespace

// Expects a case whose total cost has already been built up, and works on it in place. The call
// returns only when a key in the final loop leads to another entry point.
EntryPoint FinancingBurden(Program& program, FinancingCase& c) {
  DrawBurdenMask(program.screen);
  // Covers the key line that the mask has just drawn in row 23, since those keys are not served
  // while values are being typed. ShowKeyLine puts it back after the last entry.
  WriteAt(program.text(), 23, 2, Colour::White, Colour::Blue,
          " Reale Werte eingeben! Nächste Eingabezeile = ENTER                           "_cp);
  BurdenEntries entries(program, c);
  // The carried-over total is shown before Run starts, so the user can see the sum to be financed
  // while typing the means.
  entries.Show(4, 52, kOnGreen, c.totalCost);
  entries.Run();

  ShowKeyLine(program, " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (D)RUCKEN  (Q)UIT-ENDE KV 4.0 "_cp,
              {{4, 'H'}, {13, 'G'}, {23, 'N'}, {43, 'M'}, {51, 'D'}, {62, 'Q', Colour::LightRed}});
  // D is dealt with here and stays on this screen. Other keys go to StandardResultKey, and an
  // empty answer means waiting for the next one. It is given Financing, the first screen, because
  // this function needs a case as a second argument and can't serve as a plain entry point.
  for (;;) {
    const Key key = program.platform.PollUntilKey();
    // Printing leaves the entries as they are and fills in only the two totals that the report
    // adds, so D can be pressed repeatedly on the same result.
    if (key.IsLetter('D')) {
      // A printer that is not ready leaves its message in row 23; the keys still work.
      TryPrint(program, [&] { PrintFinancingReport(program, c); });
      continue;
    }
    // G's message covers line 14's label and value up to column 78.
    if (auto next = StandardResultKey(program, key, Financing, 32)) return *next;
  }
}

}  // namespace kelvorati
