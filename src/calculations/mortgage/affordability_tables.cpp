/*
 * Shows calculation 2 as two pages of one table, giving for a monthly burden in each row the loan
 * in thousands of DM at nine interest rates. Affordability holds nothing but the page number;
 * ShowPage asks for that page's figures, writes the text, colours it and shows it with date and
 * clock. The rate headings are fixed text, so they must agree with what AffordabilityTable returns
 * for the page. Column positions are fixed too: cell widths, heading text and painted ranges have
 * to change together.
 */
#include <string>

#include "calculations/mortgage/mortgage_calculations.h"
#include "base/cp437.h"
#include "finance/affordability_computation.h"
#include "shell/calculation_keys.h"
#include "shell/frame_cells.h"
#include "shell/program.h"
#include "shell/title_frame.h"

namespace kelvorati {
namespace {

// The digits must fit into width, because the padding is an unsigned subtraction; 850 in a width
// of 4 gives one blank and the digits.
std::string RightAligned(int value, int width) {
  std::string digits = std::to_string(value);
  return std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
}

// Width of each cell between its separators, including the blank after the number. The nine add up
// to 50, which with nine separators fills columns 21 to 79.
constexpr int kCellWidths[kAffordabilityRates] = {5, 6, 5, 6, 5, 6, 5, 6, 6};

std::string TableRow(const AffordabilityRow& table_row) {
  // The burden takes columns 1 to 20: shade, nine places, ".-", seven blanks and the separator.
  // The first cell therefore starts at column 21.
  std::string row = "\xB0" + RightAligned(table_row.burdenDm, 9) + ".-" + std::string(7, ' ') + "│"_cp;
  for (int k = 0; k < kAffordabilityRates; ++k) {
    // The number gets one place less than the cell, for the blank behind it. Cell 0 covers columns
    // 21 to 25 and its separator falls on 26, where ShowPage paints a rule.
    row += RightAligned(table_row.loanThousands[static_cast<size_t>(k)], kCellWidths[k] - 1) + " " + "│"_cp;
  }
  return row + "\xB0";
}

constexpr uint8_t kHeading = Attribute(Colour::Yellow, Colour::Black);
constexpr uint8_t kFigures = Attribute(Colour::LightRed, Colour::Black);
constexpr uint8_t kRule = Attribute(Colour::Blue, Colour::Black);

// The cell areas inside the separators, without the leading blank of each cell.
void PaintCellAreas(Screen& s, int row, uint8_t attribute) {
  PaintColumns(s, row,
               {{22, 25, attribute}, {27, 32, attribute}, {34, 38, attribute}, {40, 45, attribute},
                {47, 51, attribute}, {53, 58, attribute}, {60, 64, attribute}, {66, 71, attribute},
                {73, 77, attribute}});
}

// Builds the whole page afresh, so it also restores the screen after the manual. Any page other
// than 1 gets the headings of part 2.
void ShowPage(Program& program, int page) {
  Screen& s = program.screen;
  s.ClearScreenBuffer(1);

  const bool first = page == 1;
  for (int row : {1, 4, 5, 22, 24}) s.PutText(Pos(row, 1), Shade(80));
  s.PutText(Pos(2, 1), FrameHeaderRow());
  s.PutText(Pos(3, 1),
            first ? "░░          < 2 > FINANZIELLE BELASTBARKEIT - TEIL 1 ( 6 % - 8 % )           ░░░"_cp
                  : "░░          < 2 > FINANZIELLE BELASTBARKEIT - TEIL 2 ( 8 % - 10 % )          ░░░"_cp);
  s.PutText(Pos(6, 1),
            first ? "░  MONATLICHE      │ 6 % │6,25 %│6,5 %│6,75 %│ 7 % │7,25 %│7,5 %│7,75 %│ 8 %  │░"_cp
                  : "░  MONATLICHE      │ 8 % │8,25 %│8,5 %│8,75 %│ 9 % │9,25 %│9,5 %│9,75 %│ 10 % │░"_cp);
  s.PutText(Pos(7, 1), "░BELASTUNG IN DM   ├─DARLEHENSBETRÄGE IN TDM GERUNDET.EFF.ZINSATZ +1% TILGUNG─┤░"_cp);
  const auto table = AffordabilityTable(page);
  for (int k = 0; k < kAffordabilityBurdens; ++k) {
    s.PutText(Pos(8 + k, 1), TableRow(table[static_cast<size_t>(k)]));
  }
  s.PutText(Pos(23, 1),
            first ? "░ (H)ILFE            (2).SEITE           (M)ENÜ  (Q)UITT - ENDE KELVORATI 4.0  ░"_cp
                  : "░ (H)ILFE            (1).SEITE           (M)ENÜ  (Q)UITT - ENDE KELVORATI 4.0  ░"_cp);

  PaintColumns(s, 2, {{3, 77, kFramePanel}});
  PaintColumns(s, 3, {{3, 77, kFrameTitle}, {78, 79, kFrameShadow}});
  PaintColumns(s, 4, {{5, 79, kFrameShadow}});
  // clang-format off
  for (int row = 6; row <= 21; ++row) {
    PaintColumns(s, row,
                 {{2, 19, kHeading}, {20, 21, kRule}, {26, 26, kRule}, {33, 33, kRule}, {39, 39, kRule},
                  {46, 46, kRule}, {52, 52, kRule}, {59, 59, kRule}, {65, 65, kRule}, {72, 72, kRule},
                  {78, 79, kRule}});
  }
  // Row 7 gets no cell colours, since its heading runs across the cells instead of being divided
  // into them.
  PaintCellAreas(s, 6, kHeading);
  for (int row = 8; row <= 21; ++row) PaintCellAreas(s, row, kFigures);
  // H, the other page's digit and M yellow, Q light red.
  PaintColumns(s, 23,
               {{2, 3, kFramePanel}, {4, 4, kFrameKeyLetter}, {5, 12, kFramePanel}, {13, 13, kFrameKeyLetter},
                {14, 22, kFramePanel}, {23, 23, kFrameKeyLetter}, {24, 42, kFramePanel},
                {43, 43, kFrameKeyLetter}, {44, 50, kFramePanel}, {51, 51, kFrameQuitLetter},
                {52, 79, kFramePanel}});
  // clang-format on

  ShowWithDateAndClock(s);

  TextDisplay& text = program.text();
  text.Locate(23, 2);
  text.SetColour(Colour::LightGreen, Colour::Black, Blink::On);
}

}  // namespace

// Its row of the menu and what its screens and chart are called.
const Calculation kAffordabilityCalculation{
    '2', "*<2> FINANZIELLE BELASTBARKEIT    ", " <2> FINANZIELLE BELASTBARKEIT    ", nullptr, Affordability};

// Each visit starts on page 1 and stays in the loop until M or Q returns the next entry point. A
// digit counts only when it names the other page, so pressing the current page's digit redraws
// nothing.
EntryPoint Affordability(Program& program) {
  program.screen.StartClock();
  int page = 1;
  ShowPage(program, page);
  for (;;) {
    Key key = program.platform.PollUntilKey();
    if (key.IsLetter('H')) {
      ShowManual(program);
      ShowPage(program, page);
    } else if (key.Is('2') && page == 1) {
      page = 2;
      ShowPage(program, page);
    } else if (key.Is('1') && page == 2) {
      page = 1;
      ShowPage(program, page);
    } else if (key.IsLetter('M')) {
      return EntryPoint::MainMenu;
    } else if (key.IsLetter('Q')) {
      return QuitProgram(program);
    }
  }
}

}  // namespace kelvorati
