// The headless front end as scripts use it: the real binary, its options and its output.
#include <gtest/gtest.h>

#include <array>
#include <vector>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
  std::string out;
  // Stays -1 when the program could not be started or did not exit normally, so it cannot be
  // mistaken for a real exit code.
  int status = -1;
};

// Runs the program with arguments; they are fixed strings of this test, quoted for /bin/sh.
Result RunKelvorati(const std::string& arguments) {
  // The empty standard input keeps the program from waiting for a terminal, and error messages
  // join the normal output so that tests can search both in one string.
  std::string command = std::string("'") + KELVORATI_BINARY + "' " + arguments + " </dev/null 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  // pclose waits for the program and returns a wait status, not the exit code, which has to be
  // unpacked from it. It comes after reading to the end, because closing the pipe early could kill
  // a program that is still writing.
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Keeps empty lines but drops text after the last line break: "a\nb" gives only "a".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so "░" with its three bytes
  // counts once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(HeadlessCli, ScreenAndAttrsDumpsHaveTheirExactShape) {
  Result r = RunKelvorati("--headless --clock '1993-03-05 09:41:07' --keys '{screen}{attrs}'");
  ASSERT_EQ(r.status, 0) << r.out;
  auto lines = Lines(r.out);
  // {screen}, {attrs}, then the final screen when the keys run out.
  ASSERT_EQ(lines.size(), 3u * 26u);
  EXPECT_EQ(lines[0], "--- screen");
  EXPECT_EQ(lines[26], "--- attrs");
  EXPECT_EQ(lines[52], "--- screen");
  for (int i = 1; i <= 25; ++i) {
    EXPECT_EQ(Utf8Length(lines[i]), 80u) << i;
    EXPECT_EQ(lines[26 + i].size(), 160u) << i;
    EXPECT_EQ(lines[26 + i].find_first_not_of("0123456789ABCDEF"), std::string::npos);
  }
  // substr counts bytes: nine of them are three characters.
  EXPECT_EQ(lines[12].substr(0, 9), "░░░");  // CP437 176 shown as U+2591
  // Digits 6 and 7 belong to the fourth cell of the row.
  EXPECT_EQ(lines[26 + 12].substr(6, 2), "30");    // the bar on item 1: black on cyan
}

TEST(HeadlessCli, ClockMovesOnlyByTicks) {
  Result r = RunKelvorati("--headless --clock '1999-12-31 23:59:58' --keys '1{tick 1}{screen}{tick 1}'");
  ASSERT_EQ(r.status, 0);
  auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 52u);
  EXPECT_NE(lines[2].find("31.12.99 23:59:59"), std::string::npos) << lines[2];
  // Row 2 of the final screen. After midnight the time starts again at zero while the date shown
  // stays the same.
  EXPECT_NE(lines[28].find("31.12.99 00:00:00"), std::string::npos) << lines[28];
}

TEST(HeadlessCli, QuitWritesTheFinalScreenAndEndsWithZero) {
  Result r = RunKelvorati("--headless --keys 'q{screen}'");
  EXPECT_EQ(r.status, 0);
  // One heading and 25 rows; a second dump would make it 52.
  EXPECT_EQ(Lines(r.out).size(), 26u);  // the {screen} after Q is never reached
}

// Covers an unknown key name, an unclosed brace, an unknown option, an unreadable clock, keys
// without headless mode, an unknown printer and a text printer with nothing after the colon.
TEST(HeadlessCli, BadUseIsReportedWithoutRunning) {
  for (const char* arguments :
       {"--headless --keys '{Nope}'", "--headless --keys '{Enter'", "--bogus", "--headless --clock yesterday",
        "--keys x", "--headless --printer bogus --keys q", "--headless --printer text: --keys q"}) {
    Result r = RunKelvorati(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.out.find("--- screen"), std::string::npos) << arguments;
  }
}

TEST(HeadlessCli, HelpVersionAndNoTerminal) {
  Result help = RunKelvorati("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  Result version = RunKelvorati("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("KELVORATI 4.0"), std::string::npos);
  // Input is /dev/null and output a pipe, so there is no terminal to run on, and the message has
  // to name the headless option.
  Result no_terminal = RunKelvorati("");
  EXPECT_EQ(no_terminal.status, 2);
  EXPECT_NE(no_terminal.out.find("--headless"), std::string::npos);
}

}  // namespace
