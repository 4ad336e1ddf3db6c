// Calculation 4, first screen: buyer, object and the twelve cost items, with the land transfer tax
// worked out and the total built up while the values are typed.
#include <memory>
#include <string>

#include "calculations/purchase/purchase_calculations.h"
#include "finance/financing_case.h"
#include "calculations/purchase/financing_screens.h"
#include "base/cp437.h"
#include "screen/line_entry.h"
#include "screen/line_output.h"
#include "base/number_format.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

// The entry bars end at column 76, inside the work area's frame.
constexpr int kBarFirstCol = 37;
constexpr int kBarLastCol = 76;

struct CostLine {
  int row;
  const char* label;
  float FinancingCase::*field;  // nullptr: the transfer tax, which is computed
};

const CostLine kCostLines[] = {
    {9, "Grundstückskosten            DM:", &FinancingCase::landCost},
    {10, "Erschließungskosten          DM:", &FinancingCase::developmentCost},
    {11, "Baukosten ETW/Wohnhaus       DM:", &FinancingCase::buildingCost},
    {12, "          Garage             DM:", &FinancingCase::garageCost},
    {13, "Außenanlagen                 DM:", &FinancingCase::outdoorCost},
    {14, "Grunderwerbssteuer           DM:", nullptr},
    {15, "Notarkosten                  DM:", &FinancingCase::notaryCost},
    {16, "Maklerkosten                 DM:", &FinancingCase::brokerCost},
    {17, "Schätzkosten                 DM:", &FinancingCase::valuationCost},
    {18, "Disagio                      DM:", &FinancingCase::disagio},
    {19, "Zwischenfinanzierungszinsen  DM:", &FinancingCase::interimInterest},
    {20, "Darlehensbearbeitungskosten  DM:", &FinancingCase::loanFee},
};
constexpr int kTotalRow = 21;

// The bars alternate by row: yellow on blue in the odd rows, white on black in the even ones.
struct BarColours {
  Colour foreground;
  Colour background;
};
BarColours CostBarColours(int row) {
  return row % 2 == 1 ? BarColours{Colour::Yellow, Colour::Blue} : BarColours{Colour::White, Colour::Black};
}

void Bar(TextDisplay& text, int row, int first_col, BarColours colours) {
  WriteAt(text, row, first_col, colours.foreground, colours.background,
          std::string(static_cast<size_t>(kBarLastCol - first_col + 1), ' '));
}

void DrawCostMask(TextDisplay& text) {
  WriteAt(text, 23, 2, Colour::White, Colour::Blue,
          " Reale Werte eingeben! Nächste Eingabezeile = ENTER                           "_cp);
  WriteAt(text, 6, 3, Colour::Yellow, Colour::Black, "Käufer:"_cp);
  WriteAt(text, 7, 3, Colour::Yellow, Colour::Black, "Objekt:");
  for (const CostLine& line : kCostLines) {
    WriteAt(text, line.row, 3, Colour::Yellow, Colour::Black, cp437::FromUtf8(line.label));
  }
  WriteAt(text, kTotalRow, 3, Colour::Yellow, Colour::Black, "≡≡≡≡≡≡ GESAMTKOSTEN ≡≡≡≡≡≡≡  DM:"_cp);
  Bar(text, 6, 11, {Colour::Yellow, Colour::Blue});
  Bar(text, 7, 11, {Colour::White, Colour::Black});
  for (int row = 9; row <= kTotalRow; ++row) Bar(text, row, kBarFirstCol, CostBarColours(row));
}

std::string ReadAt(Program& program, int row, int col, BarColours colours) {
  TextDisplay& text = program.text();
  text.Locate(row, col);
  text.SetColour(colours.foreground, colours.background);
  return ReadLine(program.platform, kBarLastCol);
}

// The transfer tax goes into the next print zone after the bar's start, as an empty text
// followed by a zone step puts it: column 43, the cells 37–42 blanked.
void ShowTransferTax(TextDisplay& text, float transfer_tax) {
  text.Locate(14, kBarFirstCol);
  text.SetColour(Colour::White, Colour::Black);
  text.Print("");
  text.NextPrintZone();
  text.Print(FormatPlain(transfer_tax));
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kFinancingCalculation{
    '4', "*<4> FINANZIERUNGSBERECHNUNG      ", " <4> FINANZIERUNGSBERECHNUNG      ", nullptr, Financing};

EntryPoint Financing(Program& program) {
  if (!program.financing) program.financing = std::make_shared<FinancingCase>();
  FinancingCase& c = *program.financing;
  TextDisplay& text = program.text();

  c.totalCost = 0;
  DrawFrameScreen(program);
  DrawCostMask(text);

  c.customerName = LineText(ReadAt(program, 6, 11, {Colour::Yellow, Colour::Blue}));
  c.objectName = LineText(ReadAt(program, 7, 11, {Colour::White, Colour::Black}));
  for (const CostLine& line : kCostLines) {
    if (line.field == nullptr) {
      ComputeTransferTax(c);
      ShowTransferTax(text, c.transferTax);
      AddToTotalCost(c, c.transferTax);
      continue;
    }
    c.*line.field = LineNumber(ReadAt(program, line.row, kBarFirstCol, CostBarColours(line.row)));
    AddToTotalCost(c, c.*line.field);
  }
  WriteAt(text, kTotalRow, kBarFirstCol, Colour::Yellow, Colour::Blue, FormatPlain(c.totalCost));
  text.Locate(23, 3);
  text.Print(" Bitte ENTER um die nächsten Daten einzugeben !!                            "_cp);
  // Any key goes on, not only the Enter the line asks for; a blocking read, so the clock stands
  // still meanwhile.
  program.platform.WaitForKey();
  return FinancingBurden(program, c);
}

}  // namespace kelvorati
