// Printing through the real program: the printer the environment names, and the fault option.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"
#include "support/printing_run.h"
#include "support/run_command.h"

namespace kelvorati {
namespace {

using test_support::ScratchDirectory;

// Runs the program with these arguments (no shell) and returns what it wrote; its standard error
// goes to the file `errors` if one is named.
std::string RunProgramBinary(std::vector<std::string> args, const std::string& errors = {}) {
  args.insert(args.begin(), KELVORATI_BINARY);
  return test_support::RunCommand(std::move(args), errors);
}

std::string ScreenRow(const std::string& dump, int row) {
  size_t start = dump.rfind("--- screen\n");
  for (int i = 0; i < row && start != std::string::npos; ++i) start = dump.find('\n', start) + 1;
  return dump.substr(start, dump.find('\n', start) - start);
}

TEST(PrintingCli, EveryPrinterFaultShowsItsMessage) {
  ScratchDirectory dir;
  struct Case {
    const char* code;
    int row;
    const char* text;
  };
  const Case cases[] = {
      {"24", 23, "  Der Drucker ist nicht eingeschaltet  ! - BITTE EINSCHALTEN !!!"},
      {"27", 23, "  Es ist kein Papier im Drucker  ! - BITTE PAPIER AUFFÜLLEN !!!"},
      // The restart waits for a key, so the fault's message is still there.
      {"25", 23, "  Der Drucker ist nicht angeschlossen  ! - BITTE ANSCHLIEßEN !!!"},
  };
  for (const Case& c : cases) {
    const std::string out = RunProgramBinary({"--headless", "--keys", "ID{Enter}", "--printer-fault", c.code});
    EXPECT_EQ(ScreenRow(out, c.row).rfind(c.text, 0), 0u) << c.code << "\n" << out;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PrintingCli, PrintoutGoesWhereTheEnvironmentSays) {
  ScratchDirectory dir;
  dir.Write("CHECKLST.TXT", "Checkliste \x84\r\n");
  setenv("KELVORATI_PRINTER", "text:liste.txt", 1);
  RunProgramBinary({"--headless", "--keys", "CD{Enter}"});
  unsetenv("KELVORATI_PRINTER");
  EXPECT_EQ(test_support::Slurp("liste.txt"), "\r\n\r\nCheckliste ä\r\n\r\n\f");

  RunProgramBinary({"--headless", "--keys", "CD{Enter}", "--clock", "1993-03-05 09:41:07"});
  EXPECT_TRUE(std::filesystem::exists("druck-19930305-094107.txt"));
}

// A printout that cannot be written shows the message that says why, and the end of the run tells
// where each printout went and why the others failed, path and cause included.
TEST(PrintingCli, PrinterFailuresShowTheirMessageAndTheEndOfTheRunReportsEveryPrintout) {
  ScratchDirectory dir;
  dir.Write("CHECKLST.TXT", "Checkliste\r\n");
  std::filesystem::create_directory("ordner");
  const std::string cwd = dir.path().string();
  struct Case {
    const char* printer;
    const char* keys;  // a failed printout stays at the printer prompt, where a key tries again
    const char* message;
    std::string report;
  };
  const Case cases[] = {
      {"text:ordner", "CD{Enter}", "  Sie haben eine falschen Pfad oder falsche Dateikennung eingegeben !",
       "kelvorati: printer failure: printout file ordner: Is a directory\n"},
      {"text:fehlt/liste.txt", "CD{Enter}{Enter}", "  Sie haben einen falschen Suchpfad angegeben !!!",
       "kelvorati: printer failure (2 times): printout file fehlt/liste.txt: No such file or directory\n"},
      {"text:liste.txt", "CD{Enter}CD{Enter}", "", "kelvorati: 2 printouts went to " + cwd + "/liste.txt\n"},
  };
  for (const Case& c : cases) {
    const std::string out = RunProgramBinary({"--headless", "--keys", c.keys, "--printer", c.printer}, "errors.txt");
    if (*c.message) {
      EXPECT_EQ(ScreenRow(out, 23).rfind(c.message, 0), 0u) << c.printer << "\n" << out;
    }
    EXPECT_EQ(test_support::Slurp("errors.txt"), c.report) << c.printer;
  }
}

}  // namespace
}  // namespace kelvorati
