// Printing through the real program: the printer the environment names, and the fault option.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/printing_run.h"

namespace kelvorati {
namespace {

using testing::ScratchDirectory;

// Runs the program with these arguments (no shell) and returns what it wrote.
std::string RunProgramBinary(std::vector<std::string> args) {
  // The path has to go in first, as argv[0]: inserting can move the strings, and the pointers
  // collected below must stay valid until execv.
  args.insert(args.begin(), KELVORATI_BINARY);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  // The child inherits the environment and the current directory, which is how setenv and
  // ScratchDirectory reach the program.
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execv(argv[0], argv.data());
    // Reached only if execv fails. Status 127 then fails the exit check below, and _exit skips the
    // cleanup that belongs to the test process.
    _exit(127);
  }
  // While the parent holds its own write end open, read never reports the end of the output.
  close(out[1]);
  std::string output;
  char buffer[4096];
  // The pipe is drained before waitpid; a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  return output;
}

std::string ScreenRow(const std::string& dump, int row) {
  // The last marker counts, so the final screen is read. Row 1 is the line right after it.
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
      {"25", 12, "░░░*<1> HAUSKAUF ODER MIETE ?"},  // the restart replaces the message at once
  };
  for (const Case& c : cases) {
    const std::string out = RunProgramBinary({"--headless", "--keys", "ID{Enter}", "--printer-fault", c.code});
    EXPECT_EQ(ScreenRow(out, c.row).rfind(c.text, 0), 0u) << c.code << "\n" << out;
  }
  // A printer that only fails must not leave a printout behind in the current directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PrintingCli, PrintoutGoesWhereTheEnvironmentSays) {
  ScratchDirectory dir;
  dir.Write("CHECKLST.TXT", "Checkliste \x84\r\n");
  setenv("KELVORATI_PRINTER", "text:liste.txt", 1);
  RunProgramBinary({"--headless", "--keys", "CD{Enter}"});
  unsetenv("KELVORATI_PRINTER");
  std::ifstream in("liste.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The escape sequences are gone but their line ends remain, and CP437 byte 0x84 has become ä in
  // UTF-8.
  EXPECT_EQ(text.str(), "\r\n\r\nCheckliste ä\r\n\r\n\f");

  // With the variable unset, the printout gets a file name made from the clock, so a fixed clock
  // makes it predictable.
  RunProgramBinary({"--headless", "--keys", "CD{Enter}", "--clock", "1993-03-05 09:41:07"});
  EXPECT_TRUE(std::filesystem::exists("druck-19930305-094107.txt"));
}

}  // namespace
}  // namespace kelvorati
