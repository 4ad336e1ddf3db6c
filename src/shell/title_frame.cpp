#include "shell/title_frame.h"

#include <string>

#include "base/cp437.h"
#include "shell/frame_cells.h"
#include "shell/menu_table.h"
#include "shell/program.h"

namespace kelvorati {
namespace {

constexpr uint8_t kWorkArea = Attribute(Colour::LightGrey, Colour::Black);
constexpr uint8_t kLogoLower = Attribute(Colour::LightGrey, Colour::Blue);
constexpr uint8_t kMenuItem = Attribute(Colour::Yellow, Colour::Blue);
constexpr uint8_t kBar = Attribute(Colour::Blue, Colour::LightGrey);

}  // namespace

std::string FrameHeaderRow() {
  std::string row = Shade(2) + std::string(78, ' ');
  row.replace(28, 22, "K E L V O R A T I  4.0");
  row.replace(62, 14, "VON VANTOMIRIX");
  row.replace(77, 3, Shade(3));
  return row;
}

void DrawFrameScreen(Program& program) {
  Screen& s = program.screen;
  s.ClearScreenBuffer(1);

  const std::string blanks75(75, ' ');
  const std::string row3 = Shade(2) + blanks75 + Shade(3);
  const std::string work_row = Shade(1) + std::string(78, ' ') + Shade(1);

  s.PutText(Pos(1, 1), Shade(80));
  s.PutText(Pos(2, 1), FrameHeaderRow());
  s.PutText(Pos(3, 1), row3);
  s.PutText(Pos(4, 1), Shade(80));
  s.PutText(Pos(5, 1), Shade(80));
  for (int row = 6; row <= 21; ++row) s.PutText(Pos(row, 1), work_row);
  s.PutText(Pos(22, 1), Shade(80));
  s.PutText(Pos(23, 1), "░  (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UIT - ENDE KELVORATI 4.0  ░"_cp);
  s.PutText(Pos(24, 1), Shade(80));

  s.PaintRun(Pos(2, 3), 75, kFramePanel);
  s.PaintRun(Pos(3, 3), 75, kFramePanel);
  s.PaintRun(Pos(3, 78), 2, kFrameShadow);
  s.PaintRun(Pos(4, 5), 75, kFrameShadow);
  for (int row = 6; row <= 21; ++row) s.PaintRun(Pos(row, 2), 78, kWorkArea);
  // The key letters H, G, N and M in yellow, Q in light red, the rest white on blue.
  // clang-format off
  PaintColumns(s, 23,
               {{2, 4, kFramePanel}, {5, 5, kFrameKeyLetter}, {6, 13, kFramePanel}, {14, 14, kFrameKeyLetter},
                {15, 23, kFramePanel}, {24, 24, kFrameKeyLetter}, {25, 43, kFramePanel},
                {44, 44, kFrameKeyLetter}, {45, 51, kFramePanel}, {52, 52, kFrameQuitLetter},
                {53, 79, kFramePanel}});
  // clang-format on

  ShowWithDateAndClock(s);
}

void ShowWithDateAndClock(Screen& s) {
  s.ShowScreenBuffer();
  s.ShowDate(4, 2);
  s.ClockColumn = 13;
  s.ClockRow = 2;
  s.StartClock();
}

namespace {

// The product name in large letters, five rows, columns 4–75 of rows 3–7.
constexpr const char* kLogo[5] = {
    "       █  ▄▀  █████  █      █   █  ▄███▄  ████▄  ▄███▄  █████  ♦        ",
    "       █▄▀    █      █      █   █  █   █  █   █  █   █    █    ║        ",
    "       ██▄    ████   █      █   █  █   █  ████▀  █████    █    ║        ",
    "       █ ▀▄   █      █      ▀▄ ▄▀  █   █  █  ▀▄  █   █    █    ║        ",
    "       █   █  █████  █████    ▀    ▀███▀  █   █  █   █    █    ║        ",
};

}  // namespace

void DrawMainMenuScreen(Program& program) {
  Screen& s = program.screen;
  s.ClearScreenBuffer(1);

  for (int row : {1, 9, 10, 22, 23, 25}) s.PutText(Pos(row, 1), Shade(80));
  s.PutText(Pos(2, 1), Shade(3) + std::string(72, ' ') + Shade(5));
  for (int k = 0; k < 5; ++k) {
    std::string row = Shade(3) + cp437::FromUtf8(kLogo[k]) + Shade(5);
    if (k == 4) row.replace(70, 3, "4.0");
    s.PutText(Pos(3 + k, 1), row);
  }
  s.PutText(Pos(8, 1), "░░░          DAMIT BEI DER FINANZIERUNG NICHTS SCHIEFGEHT...               ░░░░░"_cp);
  s.PutText(Pos(11, 1),
            "░░░    FINANZIERUNGSPROGRAMME        ░░░"_cp + "  INFORMATIONEN RUND UMS EIGENHEIM" + Shade(6));
  const auto& calculations = program.calculations.rows;
  for (size_t k = 0; k < 10; ++k) {
    const std::string left = k < calculations.size() ? cp437::FromUtf8(calculations[k]->menu_drawn) : std::string(34, ' ');
    s.PutText(Pos(12 + static_cast<int>(k), 1), Shade(3) + left + Shade(3) + kInfoMenuRows[k].text + Shade(6));
  }
  s.PutText(Pos(24, 1),
            Shade(3) + "      KELVORATI 4.0  -  EIN FINANZIERUNGSPROGRAMM VON VANTOMIRIX       " + Shade(6));

  for (int row = 2; row <= 4; ++row) s.PaintRun(Pos(row, 4), 72, kFramePanel);
  for (int row = 5; row <= 8; ++row) s.PaintRun(Pos(row, 4), 72, kLogoLower);
  for (int row = 3; row <= 8; ++row) s.PaintRun(Pos(row, 76), 2, kFrameShadow);
  s.PaintRun(Pos(9, 6), 72, kFrameShadow);
  s.PaintRun(Pos(11, 4), 34, kBar);
  s.PaintRun(Pos(11, 41), 34, kBar);
  for (int row = 12; row <= 21; ++row) {
    s.PaintRun(Pos(row, 4), 34, kMenuItem);
    s.PaintRun(Pos(row, 41), 34, kMenuItem);
    s.PaintRun(Pos(row, 38), 2, kFrameShadow);
    s.PaintRun(Pos(row, 75), 2, kFrameShadow);
  }
  s.PaintRun(Pos(22, 6), 34, kFrameShadow);
  s.PaintRun(Pos(22, 43), 34, kFrameShadow);
  s.PaintRun(Pos(24, 4), 71, kBar);

  s.ShowScreenBuffer();
}

}  // namespace kelvorati
