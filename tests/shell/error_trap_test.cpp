#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "printing/printer_report.h"
#include "app/command_line.h"
#include "shell/error_trap.h"
#include "support/files.h"
#include "support/printing_run.h"

namespace kelvorati {
namespace {

using test_support::AtMainMenu;
using test_support::PrintingRun;
using test_support::ScratchDirectory;

constexpr uint8_t kMessageAttr = 0x8A;  // blinking light green on black
const char* const kPrinterOff = " Der Drucker ist nicht eingeschaltet  ! - BITTE EINSCHALTEN !!!              ";
const char* const kNoPaper = " Es ist kein Papier im Drucker  ! - BITTE PAPIER AUFFÜLLEN !!!               ";

bool AtPrinterPrompt(const PrintingRun& run) { return run.Row(5, 13, 34) == "1. Drucker einschalten"; }

TEST(ErrorTrap, MessageTable) {
  const int listed[] = {24, 25, 27, 53, 61, 70, 71, 72, 75, 76};
  for (int code : listed) EXPECT_EQ(IoErrorMessage(code).size(), 77u) << code;
  EXPECT_EQ(cp437::ToUtf8(IoErrorMessage(24)), kPrinterOff);
  EXPECT_EQ(cp437::ToUtf8(IoErrorMessage(25)),
            " Der Drucker ist nicht angeschlossen  ! - BITTE ANSCHLIEßEN !!!              ");
  EXPECT_EQ(cp437::ToUtf8(IoErrorMessage(75)),
            " Sie haben eine falschen Pfad oder falsche Dateikennung eingegeben !         ");
  for (int code : {0, 6, 11, 26, 52, 77}) EXPECT_TRUE(IoErrorMessage(code).empty()) << code;
}

// The helper the key loops print through: listed codes show their message and let the loop go on,
// the printer fault and unlisted codes go on to the program-wide trap.
TEST(ErrorTrap, TryPrintContinuesAfterTheMessageOrPassesTheErrorOn) {
  struct Case {
    int code;
    bool continues;
  };
  const Case cases[] = {{24, true},  {27, true},  {53, true},  {61, true},  {70, true},  {71, true},  {72, true},
                        {75, true},  {76, true},  {25, false}, {6, false},  {11, false}, {99, false}};
  for (const Case& c : cases) {
    std::ostringstream out;
    HeadlessPlatform platform({}, test_support::kTestClockForPrinting, out);
    Program program(platform);
    program.text().SetColour(15, 1);
    program.text().ClearScreen();
    const auto fail = [&] { throw DosError(c.code); };
    if (c.continues) {
      EXPECT_FALSE(TryPrint(program, fail)) << c.code;
      std::string row;
      for (int col = 2; col <= 78; ++col) row += static_cast<char>(platform.Text().CharAt(23, col));
      EXPECT_EQ(row, IoErrorMessage(c.code)) << c.code;
      EXPECT_EQ(platform.Text().AttrAt(23, 2), kMessageAttr) << c.code;
      EXPECT_EQ(platform.Text().AttrAt(23, 79), 0x1F) << c.code;
    } else {
      try {
        TryPrint(program, fail);
        ADD_FAILURE() << c.code << " was swallowed";
      } catch (const DosError& error) {
        EXPECT_EQ(error.code(), c.code);
      }
      EXPECT_EQ(platform.Text().CharAt(23, 2), ' ') << c.code;
    }
  }
  std::ostringstream out;
  HeadlessPlatform platform({}, test_support::kTestClockForPrinting, out);
  Program program(platform);
  EXPECT_TRUE(TryPrint(program, [] {}));
}

TEST(ErrorTrap, PrinterOffOrOutOfPaperShowsTheMessageEachTimeAndTheProgramGoesOn) {
  struct Case {
    int code;
    const char* message;
  };
  for (const Case& c : {Case{24, kPrinterOff}, Case{27, kNoPaper}}) {
    PrintingRun twice("ID{Enter}{Enter}", {c.code, c.code});
    EXPECT_EQ(twice.printer->writes, 2) << c.code;
    EXPECT_EQ(twice.Row(23, 2, 78), c.message) << c.code;
    EXPECT_EQ(twice.Attr(23, 2), kMessageAttr) << c.code;
    EXPECT_TRUE(AtPrinterPrompt(twice)) << c.code;

    PrintingRun left("ID{Enter}{Enter}{Esc}", {c.code, c.code});
    EXPECT_TRUE(AtMainMenu(left)) << c.code;
    EXPECT_TRUE(left.printer->bytes.empty()) << c.code;
  }
  // Once the printer is on, the next key prints the whole text.
  ScratchDirectory dir;
  dir.Write("HANDBUCH.TXT", "Text\r\n");
  PrintingRun retried("ID{Enter}{Enter}", {24});
  EXPECT_EQ(retried.printer->bytes, std::string("\x1bN\x06\r\n\x1b" "c\x00\r\nText\r\n\x1bO\r\n\f", 21));
  EXPECT_TRUE(AtMainMenu(retried));
}

// The fault's message stays until a key is pressed: a failed printout must never look like one
// that went well. Then the program starts again at the menu.
TEST(ErrorTrap, PrinterFaultKeepsItsMessageUntilAKeyThenRestartsAtTheMenuWithTheBarOnItemOne) {
  PrintingRun waiting("{Down}{Down}ID{Enter}", {25});
  EXPECT_TRUE(AtPrinterPrompt(waiting));
  EXPECT_EQ(waiting.Row(23, 2, 78), " Der Drucker ist nicht angeschlossen  ! - BITTE ANSCHLIEßEN !!!              ");
  EXPECT_EQ(waiting.Attr(23, 2), kMessageAttr);

  PrintingRun run("{Down}{Down}ID{Enter}x", {25});
  EXPECT_TRUE(AtMainMenu(run));
  EXPECT_EQ(run.Attr(12, 4), 0x30);
  EXPECT_EQ(run.Attr(14, 4), 0x1E);

  // The trap stays armed after the restart.
  PrintingRun again("ID{Enter}xID{Enter}", {25, 24});
  EXPECT_TRUE(AtPrinterPrompt(again));
  EXPECT_EQ(again.Row(23, 2, 78), kPrinterOff);
}

TEST(ErrorTrap, UnlistedErrorLeavesTheScreenWaitsForAKeyThenShowsTheMenu) {
  // A division by zero in the middle of printing: nothing is written, the prompt stays.
  PrintingRun waiting("ID{Enter}", {dos_codes::kDivisionByZero});
  EXPECT_TRUE(AtPrinterPrompt(waiting));
  EXPECT_EQ(waiting.Row(23), std::string(80, ' '));

  PrintingRun after_key("ID{Enter}x", {dos_codes::kDivisionByZero});
  EXPECT_TRUE(AtMainMenu(after_key));

  PrintingRun next_error("ID{Enter}xID{Enter}", {dos_codes::kOverflow, 27});
  EXPECT_EQ(next_error.Row(23, 2, 78), kNoPaper);
}

// An error in the middle of a printout ends it, so the next printout does not run on from it.
TEST(ErrorTrap, AnErrorThatCutsAPrintoutShortEndsIt) {
  for (int code : {dos_codes::kDivisionByZero, dos_codes::kDeviceFault}) {
    PrintingRun run("ID{Enter}x", {0, code});
    EXPECT_EQ(run.printer->writes, 2) << code;
    EXPECT_EQ(run.printer->flushes, 1) << code;
  }
}

// The valuation's information text fails to print and the run goes back to the menu: the next
// text chosen in the menu returns to the menu, not into the valuation's form.
TEST(ErrorTrap, AfterTheTrapAnInformationTextReturnsToTheMenu) {
  struct Case {
    const char* keys;
    int code;
  };
  for (const Case& c : {Case{"3JD{Enter}xIB{Esc}", 25}, Case{"3JD{Enter}xIB{Esc}", dos_codes::kDivisionByZero}}) {
    PrintingRun run(c.keys, {c.code});
    EXPECT_TRUE(AtMainMenu(run)) << c.code;
  }
}

// A listed error that no key loop caught: the message stays readable until a key, then the menu.
TEST(ErrorTrap, ListedErrorAtTheTopWaitsForAKeyThenShowsTheMenu) {
  std::ostringstream out;
  HeadlessPlatform platform(ParseKeyScript("x"), test_support::kTestClockForPrinting, out);
  Program program(platform);
  EXPECT_EQ(IoErrorHandler(program, dos_codes::kFileNotFound), EntryPoint::MainMenu);
  EXPECT_TRUE(platform.ScriptUsedUp());
  std::string row;
  for (int col = 2; col <= 78; ++col) row += static_cast<char>(platform.Text().CharAt(23, col));
  EXPECT_EQ(row, IoErrorMessage(dos_codes::kFileNotFound));

  // From the graphics screen the message comes on a text screen, where it can be read.
  HeadlessPlatform charting(ParseKeyScript("x"), test_support::kTestClockForPrinting, out);
  Program chart_program(charting);
  charting.SetVideoMode(Platform::kGraphicsMode);
  EXPECT_EQ(IoErrorHandler(chart_program, dos_codes::kFileNotFound), EntryPoint::MainMenu);
  EXPECT_EQ(charting.VideoMode(), Platform::kTextMode);
  EXPECT_EQ(charting.Text().CharAt(23, 3), 'D');
  EXPECT_EQ(charting.Text().AttrAt(23, 3), kMessageAttr);
}

TEST(ErrorTrap, PrinterFaultOptionMakesThePrinterFail) {
  for (const char* code : {"24", "25", "27"}) {
    char arg0[] = "kelvorati", arg1[] = "--headless", arg2[] = "--printer-fault";
    std::string value = code;
    char* argv[] = {arg0, arg1, arg2, value.data()};
    CommandLine options = ParseCommandLine(4, argv);
    std::ostringstream out;
    PrinterReport report;
    HeadlessPlatform platform({}, test_support::kTestClockForPrinting, out);
    ConfigurePrinter(platform, options, report);
    try {
      platform.Printer().Write("x");
      ADD_FAILURE() << code;
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), std::stoi(code));
    }
  }
}

TEST(ErrorTrap, PrinterComesFromTheEnvironmentUnlessTheOptionSaysOtherwise) {
  ScratchDirectory dir;
  setenv("KELVORATI_PRINTER", "raw:env.prn", 1);
  {
    CommandLine options;
    PrinterReport report;
    std::ostringstream out;
    HeadlessPlatform platform({}, test_support::kTestClockForPrinting, out);
    ConfigurePrinter(platform, options, report);
    platform.Printer().Write("\x1bO");
    options.printer = "raw:option.prn";
    options.printer_given = true;
    ConfigurePrinter(platform, options, report);
    platform.Printer().Write("o");
  }
  unsetenv("KELVORATI_PRINTER");
  EXPECT_EQ(test_support::Slurp("env.prn"), "\x1bO");
  EXPECT_EQ(test_support::Slurp("option.prn"), "o");
}

}  // namespace
}  // namespace kelvorati
