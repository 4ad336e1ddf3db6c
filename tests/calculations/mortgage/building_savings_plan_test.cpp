#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculations/calculations.h"
#include "finance/building_savings_computation.h"
#include "calculations/purchase/purchase_form.h"
#include "base/colour.h"
#include "base/cp437.h"
#include "base/dos_error.h"
#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/headless_run.h"
#include "support/recording_printer.h"

namespace kelvorati {
namespace {

using test_support::FormKeys;
using test_support::HeadlessRun;
using test_support::TextAt;

// Contract 50000, 3 % on savings, 6.5 % on the loan, 4 years, fee 500, from April 1992, 5 per mille.
const std::string kExample = FormKeys({"50000", "3", "6.5", "4", "500", "1992", "4", "5"});
// The sample contract of 50000 DM takes twelve page turns: three of saving rows, nine of loan rows.
constexpr int kExamplePageTurns = 12;

std::string Keys(const std::string& before, int pageTurns, const std::string& after = "") {
  return before + std::string(static_cast<size_t>(pageTurns), ' ') + after;
}

// Drops the first and the last character of a UTF-8 line: the frame's border.
std::string Inside(const std::string& line) {
  size_t first = 1;
  while (first < line.size() && (static_cast<unsigned char>(line[first]) & 0xC0) == 0x80) ++first;
  size_t last = line.size() - 1;
  while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
  return line.substr(first, last - first);
}

// The work area (rows 6–21) and row 23 of every screen the run wrote with {screen}, columns 2–79.
std::string Pages(const std::string& output) {
  std::istringstream in(output);
  std::string text;
  std::string line;
  int page = 0;
  int row = 0;
  while (std::getline(in, line)) {
    if (line == "--- screen") {
      text += "# page " + std::to_string(++page) + "\n";
      row = 0;
      continue;
    }
    ++row;
    if ((row >= 6 && row <= 21) || row == 23) text += Inside(line) + "\n";
  }
  return text;
}

// The printed lines as UTF-8, each ended by "\n" where the printer got "\r\n".
std::string Printout(const std::string& cp437_bytes) {
  std::string lines;
  size_t start = 0;
  for (size_t end; (end = cp437_bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines += cp437::ToUtf8(cp437_bytes.substr(start, end - start)) + "\n";
  }
  return lines + cp437::ToUtf8(cp437_bytes.substr(start));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every page of the sample contract on the screen, and the same plan on paper, against one fixture.
TEST(BuildingSavingsPlan, WorkedExampleOnEveryPageAndOnPaper) {
  std::string screenKeys = "6b" + kExample + "{screen}";
  for (int k = 0; k < kExamplePageTurns; ++k) screenKeys += " {screen}";
  HeadlessRun onScreen(screenKeys);
  HeadlessRun onPaper("6j" + kExample);
  const std::string actual = Pages(onScreen.output.str()) + "# printout\n" + Printout(onPaper.printer->bytes);

  const std::filesystem::path fixture =
      std::filesystem::path(KELVORATI_SOURCE_DIR) / "tests/calculations/mortgage/building_savings_example.txt";
  std::ifstream in(fixture, std::ios::binary);
  std::ostringstream expected;
  expected << in.rdbuf();
  if (expected.str() != actual) {
    // For review, and to take over once the new text is right.
    std::ofstream("building_savings_example.actual.txt", std::ios::binary) << actual;
  }
  ASSERT_TRUE(in) << fixture;

  const std::vector<std::string> want = Lines(expected.str());
  const std::vector<std::string> got = Lines(actual);
  for (size_t k = 0; k < std::min(want.size(), got.size()); ++k) {
    ASSERT_EQ(got[k], want[k]) << "line " << k + 1 << " of " << fixture;
  }
  EXPECT_EQ(got.size(), want.size());
}

TEST(BuildingSavingsPlan, ChoiceScreenOffersScreenOrPrinter) {
  HeadlessRun run("6");
  EXPECT_EQ(TextAt(run, 3, 16, " <6> Bausparen bei vorgegebener Bausparsumme"),
            " <6> Bausparen bei vorgegebener Bausparsumme");
  EXPECT_EQ(run.Attr(3, 17), Attribute(Colour::Yellow, Colour::Blue));
  EXPECT_EQ(TextAt(run, 7, 20, "Bei dem Bausparplan I haben Sie die Möglichkeit"),
            "Bei dem Bausparplan I haben Sie die Möglichkeit");
  EXPECT_EQ(TextAt(run, 14, 20, "Buchstaben: (B)ildschirm oder (D)rucker."),
            "Buchstaben: (B)ildschirm oder (D)rucker.");
  EXPECT_EQ(TextAt(run, 17, 20, "des Hauptmenüs ( Taste I )"), "des Hauptmenüs ( Taste I )");
  for (int col : {33, 51}) EXPECT_EQ(run.Attr(14, col), Attribute(Colour::LightRed, Colour::Black)) << col;
  EXPECT_EQ(run.Attr(14, 34), Attribute(Colour::Yellow, Colour::Black));
  EXPECT_EQ(TextAt(run, 23, 2, "  Rechnung auf (B)ildschirm"), "  Rechnung auf (B)ildschirm");
}

// D only announces J, and its text differs by one blank between the choice screen and a plan.
TEST(BuildingSavingsPlan, PrinterPromptOnTheChoiceScreenAndAfterAPlan) {
  const struct {
    std::string keys;
    std::string prompt;
  } cases[] = {
      {"6d", "                 Drucker bereit ?  J  für weiter.                 (M)enü     "},
      {Keys("6b" + kExample, kExamplePageTurns, "d"),
       "                Drucker bereit ?  J  für weiter.                 (M)enü      "},
  };
  for (const auto& c : cases) {
    HeadlessRun run(c.keys);
    EXPECT_EQ(TextAt(run, 23, 2, c.prompt), c.prompt) << c.keys;
    EXPECT_EQ(run.Attr(23, 2), Attribute(Colour::White, Colour::Blue)) << c.keys;
  }
}

TEST(BuildingSavingsPlan, FormHasEightFieldsAndStartsEmpty) {
  // A first plan, then the form again from its key loop: the fields are empty once more.
  HeadlessRun run(Keys("6b" + kExample, kExamplePageTurns, "b"));
  EXPECT_EQ(TextAt(run, 3, 16, "<6> BAUSPAREN I BEI VORGEGEBENER BAUSPARSUMME"),
            "<6> BAUSPAREN I BEI VORGEGEBENER BAUSPARSUMME");
  const struct {
    int row;
    const char* line;
  } fields[] = {
      {7, "Bausparsumme               :           DM"},
      {9, "Zinssatz v.Bausparguthaben :           %"},
      {11, "Eff.Zinssatz ab Zuteilung  :           %"},
      {13, "Zahlungsdauer bis Zuteilung:           Jahre"},
      {15, "Abschlußgebühr             :           DM"},
      {17, "Ab Jahr                    :           JAHR"},
      {18, "Ab Monat                   :           MONAT"},
      {20, "Tilgungsbeitrag in Promille:           o/oo"},
  };
  for (const auto& f : fields) EXPECT_EQ(TextAt(run, f.row, 3, f.line), f.line) << f.row;
  const std::string hint = " Reale Werte eingeben! Nächste Eingabezeile = ENTER       ESC zum rechnen.    ";
  EXPECT_EQ(TextAt(run, 23, 2, hint), hint);
}

// The rows take the colour of their phase; the last heading turns into a red "KREDIT" once the
// loan starts. Page 4 of the sample contract holds all three kinds.
TEST(BuildingSavingsPlan, PhasesInTheirColours) {
  HeadlessRun run(Keys("6b" + kExample, 3));
  const struct {
    int row;
    int col;
    uint8_t attribute;
  } cells[] = {
      {16, 3, Attribute(Colour::Yellow, Colour::Black)},     // 31.3.96, saving
      {17, 74, Attribute(Colour::Yellow, Colour::Black)},    // 30.6.96, saving
      {18, 3, Attribute(Colour::LightCyan, Colour::Black)},  // 1.7.96, the allocation
      {18, 74, Attribute(Colour::LightCyan, Colour::Black)},
      {19, 3, Attribute(Colour::LightRed, Colour::Black)},  // 30.9.96, the first loan row
      {21, 74, Attribute(Colour::LightRed, Colour::Black)},
      {21, 75, Attribute(Colour::Yellow, Colour::Black)},
      {15, 63, Attribute(Colour::Yellow, Colour::Black)},
      {15, 67, Attribute(Colour::LightRed, Colour::Black)},              // "KREDIT"
      {13, 55, Attribute(Colour::LightBlue, Colour::Black, Blink::On)},  // "Weiter mit Taste"
  };
  for (const auto& c : cells) EXPECT_EQ(run.Attr(c.row, c.col), c.attribute) << c.row << "," << c.col;
  EXPECT_EQ(TextAt(run, 15, 64, "   KREDIT       "), "   KREDIT       ");
}

// Fee 500 and 3.5 years save for 15 quarters: three full pages, so the allocation would land in
// row 21. The page turns first; the allocation opens the next page and the loan follows under it.
TEST(BuildingSavingsPlan, AllocationInRow21TurnsThePageFirst) {
  const std::string form = FormKeys({"50000", "3", "6.5", "3.5", "500", "1992", "4", "5"});
  HeadlessRun beforeTurn(Keys("6b" + form, 2));
  EXPECT_EQ(TextAt(beforeTurn, 20, 3, "311295"), "311295");  // the last saving row
  EXPECT_EQ(TextAt(beforeTurn, 21, 3, "      "), "      ");
  EXPECT_EQ(TextAt(beforeTurn, 13, 55, "Weiter mit Taste"), "Weiter mit Taste");

  HeadlessRun afterTurn(Keys("6b" + form, 3));
  EXPECT_EQ(TextAt(afterTurn, 16, 3, " 1 196"), " 1 196");
  EXPECT_EQ(afterTurn.Attr(16, 3), Attribute(Colour::LightCyan, Colour::Black));
  EXPECT_EQ(TextAt(afterTurn, 17, 3, "31 396"), "31 396");
  EXPECT_EQ(afterTurn.Attr(17, 3), Attribute(Colour::LightRed, Colour::Black));
  EXPECT_EQ(TextAt(afterTurn, 10, 48, "AB ZUTEIL. MONAT-JAHR :  1-96 "), "AB ZUTEIL. MONAT-JAHR :  1-96 ");
}

// A last saving row in December: the allocation line reads January of the next year, "1-00" in
// the year after 1999.
TEST(BuildingSavingsPlan, AllocationInJanuaryAfterTheCentury) {
  HeadlessRun run(Keys("6b" + FormKeys({"50000", "3", "6.5", "4", "500", "1995", "10", "5"}), 3));
  EXPECT_EQ(TextAt(run, 17, 3, "311299"), "311299");
  EXPECT_EQ(TextAt(run, 18, 3, " 1 1 0"), " 1 1 0");
  EXPECT_EQ(TextAt(run, 19, 3, "31 3 0"), "31 3 0");
  EXPECT_EQ(TextAt(run, 10, 48, "AB ZUTEIL. MONAT-JAHR :  1- 0 "), "AB ZUTEIL. MONAT-JAHR :  1- 0 ");
}

// A contract of two million pays in more than 9999.99 a month and back 10000 a month: the lines at
// column 48 start further left then, so the figures end in column 79 inside the frame.
TEST(BuildingSavingsPlan, MonthlyFiguresTooWideForTheirMaskStayInsideTheFrame) {
  HeadlessRun run(Keys("6b" + FormKeys({"2000000", "3", "6.5", "4", "500", "1992", "4", "5"}), 4));
  EXPECT_EQ(run.Row(7, 47, 80), "MTL.SPARBETRAG        : %19686.26░");
  EXPECT_EQ(run.Row(8, 1, 2), "░ ");
  EXPECT_EQ(run.Row(9, 47, 80), "MTL.ZINS/-TILG.BETRAG : %10000.00░");
  EXPECT_EQ(run.Row(10, 1, 2), "░ ");
}

// Loan interest of a third of 30 % a year adds more than 1000 DM in the first loan quarter. Only N
// goes on: on the screen to the form, on paper to a new report and the form.
TEST(BuildingSavingsPlan, GrowingLoanStopsThePlanUntilN) {
  const std::string form = FormKeys({"50000", "3", "30", "4", "500", "1992", "4", "5"});
  const std::string screenMessage =
      "   BETRÄGE FALSCH !!! - Die Hypothek erhöht sich !   Mit (N) - weiter ...     ";
  const std::string paperMessage =
      "   BETRÄGE FALSCH !!! - Die Hypothek erhöht sich !  Mit (N) - weiter ...      ";

  HeadlessRun stopped(Keys("6b" + form, 3, "xbjq{Esc}"));
  EXPECT_EQ(TextAt(stopped, 23, 2, screenMessage), screenMessage);
  EXPECT_EQ(stopped.Attr(23, 2), Attribute(Colour::LightBlue, Colour::Black, Blink::On));
  EXPECT_EQ(TextAt(stopped, 18, 3, " 1 796"), " 1 796");  // the allocation, and no loan row under it
  EXPECT_EQ(TextAt(stopped, 19, 3, "      "), "      ");
  EXPECT_EQ(TextAt(stopped, 15, 64, "   KREDIT"), "   KREDIT");
  EXPECT_TRUE(stopped.platform->Tones().empty());

  HeadlessRun goneOn(Keys("6b" + form, 3, "n"));
  EXPECT_EQ(TextAt(goneOn, 7, 3, "Bausparsumme               :          "),
            "Bausparsumme               :          ");
  EXPECT_EQ(TextAt(goneOn, 23, 2, " Reale Werte eingeben!"), " Reale Werte eingeben!");

  HeadlessRun printed("6j" + form + "x" + "N" + kExample);
  EXPECT_EQ(TextAt(printed, 23, 2, "  Rechnung auf (B)ildschirm"), "  Rechnung auf (B)ildschirm");
  const std::string paper = Printout(printed.printer->bytes);
  const std::string reportStart = "05.03.1993\n\n DATUM  EINZAHLUNG";
  ASSERT_EQ(paper.find(reportStart), 0u);
  const size_t second = paper.find(reportStart, 1);
  ASSERT_NE(second, std::string::npos);
  // The first report ends with its allocation; the second is the sample contract with its totals.
  EXPECT_NE(paper.rfind(" 1 796       0.00", second), std::string::npos);
  EXPECT_EQ(paper.find("BAUSPARSUMME"), paper.rfind("BAUSPARSUMME"));
  EXPECT_GT(paper.find("BAUSPARSUMME"), second);
  ASSERT_EQ(printed.platform->Tones().size(), 1u);
  EXPECT_EQ(printed.printer->flushes, 2);  // each report a printout of its own

  // Paper that ran out in the stopped report is not reported again after the new one went out.
  HeadlessRun refilled("6j" + form + "N" + kExample, test_support::kTestClock, {0, dos_codes::kOutOfPaper});
  EXPECT_EQ(TextAt(refilled, 23, 2, "  Rechnung auf (B)ildschirm"), "  Rechnung auf (B)ildschirm");
  EXPECT_NE(Printout(refilled.printer->bytes).find("BAUSPARSUMME"), std::string::npos);

  HeadlessRun stoppedOnPaper("6j" + form);
  EXPECT_EQ(TextAt(stoppedOnPaper, 23, 2, paperMessage), paperMessage);
}

// A loan whose payment just covers its interest would never end: after a century of loan rows the
// plan stops, saying that the loan is never repaid (it does not grow).
TEST(BuildingSavingsPlan, LoanThatNeverEndsStopsAfterACentury) {
  HeadlessRun run("6j" + FormKeys({"50000", "3", "", "4", "500", "1992", "4", ""}));
  const std::string paper = Printout(run.printer->bytes);
  const std::string never = "   BETRÄGE FALSCH !!! - Die Hypothek wird nie getilgt !  Mit (N) - weiter ... ";
  EXPECT_EQ(TextAt(run, 23, 2, never), never);
  // Every loan row repeats the balance of the allocation row; only their dates differ.
  const std::vector<std::string> lines = Lines(paper);
  const auto allocation = std::find(
      lines.begin(), lines.end(), " 1 796       0.00       0.00       0.00       0.00       0.00  -23822.37");
  ASSERT_NE(allocation, lines.end());
  EXPECT_EQ(lines.end() - allocation - 1, kMaxPhaseQuarters);
  EXPECT_EQ(lines.back(), "30 696       0.00       0.00       0.00       0.00       0.00  -23822.37");
  EXPECT_EQ(paper.find("BAUSPARSUMME"), std::string::npos);
}

// A stopped plan is a printout of its own: a spooler that refuses it when it is handed over
// leaves its message over the key line, as a printer fault during the plan does.
TEST(BuildingSavingsPlan, AStoppedPlanTheSpoolerRefusesKeepsItsMessage) {
  std::ostringstream out;
  const std::string keys = "6j" + FormKeys({"50000", "3", "", "4", "500", "1992", "4", ""}) + "N";
  HeadlessPlatform platform(ParseKeyScript(keys), test_support::kTestClock, out);
  auto printer = std::make_unique<test_support::RecordingPrinter>();
  printer->flush_fault = dos_codes::kDeviceTimeout;
  platform.SetPrinter(std::move(printer));
  try {
    RunProgram(platform);
  } catch (const EndOfInput&) {
  }
  const std::string off = " Der Drucker ist nicht eingeschaltet  ! - BITTE EINSCHALTEN !!!";
  EXPECT_EQ(test_support::RowText(platform.Text(), 23, 2, static_cast<int>(off.size()) + 1), off);
}

// The slow loan of 438 quarters is no error: the whole plan is printed with its totals.
TEST(BuildingSavingsPlan, LoanRepaidAfterMoreThanACenturyIsPrintedToItsEnd) {
  HeadlessRun run("6j" + FormKeys({"50000", "3", "6.5", "4", "500", "92", "4", "3.4413"}));
  const std::string paper = Printout(run.printer->bytes);
  EXPECT_NE(paper.find("3112 5     516.19       0.00      -5.34     510.85     516.20     264.37\n"),
            std::string::npos);
  EXPECT_NE(paper.find("GESAMTKOSTEN     DM: 252506.72"), std::string::npos);
  EXPECT_EQ(TextAt(run, 23, 2, "  Rechnung auf (B)ildschirm"), "  Rechnung auf (B)ildschirm");
}

// What the formulas cannot carry is refused with a message in row 21 before the first row; the
// key loop goes on, and G has nothing to chart.
TEST(BuildingSavingsPlan, RefusesWhatItCannotCompute) {
  const struct {
    std::vector<const char*> fields;
    const char* message;
  } cases[] = {
      {{"50000", "", "6.5", "4", "500", "1992", "4", "5"},
       "Zinssatz v.Bausparguthaben muß größer als 0 sein !!!"},
      {{"50000", "3", "6.5", "", "500", "1992", "4", "5"},
       "Zahlungsdauer bis Zuteilung muß größer als 0 sein !!!"},
      {{"50000", "3", "6.5", "4", "500", "1992.5", "4", "5"},
       "Ab Jahr bitte als ganzes Jahr eingeben, z.B. 1992 !!!"},
      {{"50000", "3", "6.5", "4", "500", "1992", "", "5"},
       "Ab Monat bitte als ganzen Monat von 1 bis 12 eingeben !!!"},
      {{"50000", "3", "6.5", "4", "500", "1992", "13", "5"},
       "Ab Monat bitte als ganzen Monat von 1 bis 12 eingeben !!!"},
      {{"50000", "3", "6.5", "4", "500", "1992", "4.5", "5"},
       "Ab Monat bitte als ganzen Monat von 1 bis 12 eingeben !!!"},
      {{"50000", "3", "6.5", "101", "500", "1992", "4", "5"},
       "Mehr als 100 Jahre bis Zuteilung sind nicht berechenbar !!!"},
      {{"50000", "3", "6.5", "100", "500", "1992", "4", "5"},
       "Die Zuteilung wird in 100 Jahren nicht erreicht !!!"},
  };
  for (const auto& c : cases) {
    HeadlessRun run("6b" + FormKeys(c.fields) + "g");
    const std::string message = c.message;
    EXPECT_EQ(TextAt(run, 21, 5, message), message) << c.message;
    EXPECT_EQ(TextAt(run, 15, 3, "Abschlußgebühr"), "Abschlußgebühr") << c.message;  // no table
    EXPECT_EQ(TextAt(run, 20, 5, "!!!!! Keine Daten vorhanden - Erst rechnen !!!!!"),
              "!!!!! Keine Daten vorhanden - Erst rechnen !!!!!")
        << c.message;
    EXPECT_TRUE(run.platform->Tones().empty()) << c.message;
  }
}

// On paper a refused plan ends under its values line with the reason the screen gives in row 21.
TEST(BuildingSavingsPlan, ARefusedPlanOnPaperSaysWhy) {
  HeadlessRun run("6j" + FormKeys({"50000", "3", "6.5", "", "500", "1992", "4", "5"}));
  const std::string rule(79, '\xC4');
  EXPECT_EQ(run.printer->bytes.substr(run.printer->bytes.find(rule) + 81),
            "         50000       500        6.5   3\r\n" + rule + "\r\n" +
                "Zahlungsdauer bis Zuteilung mu\xE1 gr\x94\xE1"
                "er als 0 sein !!!\r\n");
  EXPECT_EQ(run.printer->flushes, 1);
  EXPECT_EQ(TextAt(run, 23, 2, "  Rechnung auf (B)ildschirm"), "  Rechnung auf (B)ildschirm");
}

TEST(BuildingSavingsPlan, EmptyContractSumGoesBackToTheMenu) {
  for (const char* keys : {"6b{Esc}", "6j{Esc}"}) {
    HeadlessRun run(keys);
    EXPECT_EQ(TextAt(run, 17, 5, "<6> BAUSPAREN I"), "<6> BAUSPAREN I") << keys;
  }
}

// The plan ends with its tone; G hands over the savings, the loan, the loan interest paid and the
// fee as whole DM, all of them positive (the plan's loan interest total is negative). Two plans in
// a row chart the second; a new visit to the choice screen charts nothing until it has a plan.
TEST(BuildingSavingsPlan, ChartGetsTheFourSumsOfTheLatestPlan) {
  const std::string sixPerMille = FormKeys({"50000", "3", "6.5", "4", "500", "1992", "4", "6"});
  const struct {
    std::string keys;
    std::array<int32_t, 4> sums;
    size_t tones;
  } cases[] = {
      {Keys("b" + kExample, kExamplePageTurns, "g"), {26178, 23822, 16956, 500}, 1},
      {"j" + kExample + "g", {26178, 23822, 16956, 500}, 1},
      // The second plan pays 900 DM a quarter: fewer page turns than the keys given, which the
      // key loop ignores.
      {Keys(Keys("b" + kExample, kExamplePageTurns, "b" + sixPerMille), kExamplePageTurns, "g"),
       {26178, 23822, 11958, 500},
       2},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    HeadlessPlatform platform(ParseKeyScript(c.keys), test_support::kTestClock, out);
    platform.SetPrinter(std::make_unique<test_support::RecordingPrinter>());
    Program program(platform);
    ASSERT_EQ(BuildingSavings(program), EntryPoint::ChartScreen) << c.keys;
    const char* const labels[] = {"BAUSPARGUT.", "BAUSPARDARL.", "DARLEHENSZINS", "ABSCHLUSSGEB."};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(program.ChartValues[k], c.sums[k - 1]) << c.keys << " slot " << k;
      EXPECT_EQ(program.ChartLabels[k], labels[k - 1]) << k;
    }
    EXPECT_EQ(program.ChartTitle, "<6> BAUSPAREN");
    ASSERT_EQ(platform.Tones().size(), c.tones) << c.keys;
    for (const auto& tone : platform.Tones()) {
      EXPECT_EQ(tone.frequency_hz, 2000);
      EXPECT_EQ(tone.duration_ticks, 3);
    }
  }

  HeadlessRun run(Keys("6b" + kExample, kExamplePageTurns, "g") + "6g");
  EXPECT_EQ(TextAt(run, 3, 16, " <6> Bausparen"), " <6> Bausparen");
  EXPECT_EQ(TextAt(run, 20, 5, "!!!!! Keine Daten vorhanden - Erst rechnen !!!!!"),
            "!!!!! Keine Daten vorhanden - Erst rechnen !!!!!");
}

}  // namespace
}  // namespace kelvorati
