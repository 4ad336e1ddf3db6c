// What the command line takes and what it refuses, with the message the user reads.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/printing_run.h"

namespace kelvorati {
namespace {

using test_support::ScratchDirectory;

std::string RefusalOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "accepted";
}

TEST(CommandLine, ClockTakesOnlyDaysTheCalendarHas) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"1993-02-28 23:59:59", true},   {"1992-02-29 00:00:00", true},  {"2000-02-29 12:00:00", true},
      {"1993-02-29 00:00:00", false},  {"1900-02-29 00:00:00", false}, {"2100-02-29 00:00:00", false},
      {"1993-02-31 10:00:00", false},  {"1993-04-31 10:00:00", false}, {"1993-12-31 10:00:00", true},
      {"1993-13-01 10:00:00", false},  {"1993-03-05 24:00:00", false}, {"1993-03-05 09:41", false},
      {"1993-03-05 09:41:07x", false},
  };
  for (const Case& c : cases) {
    const std::string refusal = RefusalOf([&] { ParseClock(c.text); });
    if (c.valid) {
      EXPECT_EQ(refusal, "accepted") << c.text;
    } else {
      EXPECT_EQ(refusal, "--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + std::string(c.text) + "\"");
    }
  }
  const DateTime leap = ParseClock("1992-02-29 23:58:07");
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
  EXPECT_EQ(leap.minute, 58);
}

TEST(CommandLine, KeyFileIsReadWholeOrRefusedWithTheReason) {
  ScratchDirectory dir;
  dir.Write("keys.txt", "1{Esc}\nQ");
  std::filesystem::create_directory("ordner");
  EXPECT_EQ(ReadKeyFile("keys.txt"), "1{Esc}\nQ");
  dir.Write("limit.txt", std::string(kKeyFileLimit, 'x'));
  EXPECT_EQ(ReadKeyFile("limit.txt").size(), kKeyFileLimit);
  dir.Write("long.txt", std::string(kKeyFileLimit + 1, 'x'));
  EXPECT_EQ(RefusalOf([] { ReadKeyFile("long.txt"); }), "the key file long.txt is longer than 4 MiB");
  EXPECT_EQ(RefusalOf([] { ReadKeyFile("/dev/zero"); }), "the key file /dev/zero is longer than 4 MiB");
  EXPECT_EQ(RefusalOf([] { ReadKeyFile("ordner"); }), "cannot read the key file ordner: Is a directory");
  EXPECT_EQ(RefusalOf([] { ReadKeyFile("fehlt.txt"); }),
            "cannot read the key file fehlt.txt: No such file or directory");
}

TEST(CommandLine, UnknownArgumentsAreNamed) {
  for (std::string arg : {"--colour", "datei.txt", "-x"}) {
    std::string arg0 = "kelvorati";
    char* argv[] = {arg0.data(), arg.data()};
    EXPECT_EQ(RefusalOf([&] { ParseCommandLine(2, argv); }), "unknown argument " + arg);
  }
}

// The help names every option of the parser, every variable of the environment the program reads
// and the values the chart variable takes, so that nothing has to be found in the sources.
TEST(CommandLine, HelpNamesEveryOptionAndVariable) {
  const std::string help = UsageText();
  for (const char* word : {"--headless", "--keys", "--keys-file", "--clock", "--printer", "--printer-fault",
                           "--plans", "--help", "--version", "KELVORATI_PRINTER", "KELVORATI_PLANS",
                           "KELVORATI_GRAPHICS", "kitty, sixel or blocks", "TERM", "druck-YYYYMMDD-HHMMSS.txt",
                           "4 MiB"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

// The help is read in the terminal the program runs in, which may be just 80 columns wide.
TEST(CommandLine, HelpFitsAnEightyColumnTerminal) {
  const std::string help = UsageText();
  size_t start = 0;
  for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace kelvorati
