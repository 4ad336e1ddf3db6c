/*
 * Tests the command lines a program can run through its platform: COPY to the printer, and
 * commands registered by name and number of arguments. Interpreter runs one line with a key
 * script, a recording printer and LESEN registered as the viewer. A line that cannot be carried
 * out puts a message in row 25 and waits for a key. With no keys left, that wait throws
 * EndOfInput, and finished stays false.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lesen/lesen.h"
#include "machine/command_interpreter.h"
#include "support/printing_run.h"

namespace kelvorati {
namespace {

using test_support::ScratchDirectory;

struct Interpreter {
  std::ostringstream out;
  HeadlessPlatform platform;
  test_support::RecordingPrinter* printer;
  bool finished = false;

  Interpreter(const std::string& command_line, const std::string& keys)
      : platform(ParseKeyScript(keys), test_support::kTestClockForPrinting, out) {
    auto recording = std::make_unique<test_support::RecordingPrinter>();
    // The pointer is taken before the move hands the printer to the platform; it is good for as
    // long as the platform keeps that printer.
    printer = recording.get();
    platform.SetPrinter(std::move(recording));
    // The 1 has the interpreter refuse any other number of arguments, so arguments[0] is there
    // when this runs.
    platform.Commands().Register("LESEN", 1, [this](const std::vector<std::string>& arguments) {
      RunLesen(platform, arguments[0]);
    });
    // The missing-file test looks for these colours, 0 on 7, and this cursor place after the
    // message is gone.
    platform.Text().SetColour(Colour::Black, Colour::LightGrey);
    platform.Text().Locate(6, 48);
    try {
      platform.RunCommandLine(command_line);
      finished = true;
    } catch (const EndOfInput&) {
    }
  }
  std::string BottomRow() const {
    std::string bytes;
    for (int col = 1; col <= 80; ++col) bytes += static_cast<char>(platform.Text().CharAt(25, col));
    return cp437::ToUtf8(bytes);
  }
};

TEST(CommandInterpreter, CopyToPrnSendsTheFileUnchanged) {
  ScratchDirectory dir;
  // The length is given because the text holds a zero byte, where a C string would end. The
  // literal is split because E is a hex digit and would be read as part of \x1b.
  const std::string content("Text\r\n\x1b" "E\x00\x84\x1a", 10);
  dir.Write("INFO.TXT", content);
  // The second line shows that case does not matter in COPY and PRN, and that several blanks part
  // words like one. Without keys, finished also proves that a copy that works asks for none.
  for (const char* line : {"COPY INFO.TXT PRN", "copy  INFO.TXT  prn"}) {
    Interpreter copy(line, "");
    EXPECT_TRUE(copy.finished) << line;
    EXPECT_EQ(copy.printer->bytes, content) << line;
  }
}

TEST(CommandInterpreter, MissingFileIsReportedAndTheCallerGoesOn) {
  ScratchDirectory dir;
  Interpreter waiting("COPY FEHLT.TXT PRN", "");
  EXPECT_FALSE(waiting.finished);
  EXPECT_EQ(waiting.BottomRow().rfind("Datei nicht gefunden - FEHLT.TXT", 0), 0u) << waiting.BottomRow();

  Interpreter after_key("COPY FEHLT.TXT PRN", "x");
  EXPECT_TRUE(after_key.finished);
  EXPECT_EQ(after_key.printer->writes, 0);
  EXPECT_EQ(after_key.platform.Text().Foreground(), 0);
  EXPECT_EQ(after_key.platform.Text().Background(), 7);
  EXPECT_EQ(after_key.platform.Text().CursorRow(), 6);
  EXPECT_EQ(after_key.platform.Text().CursorCol(), 48);
}

TEST(CommandInterpreter, RefusesEveryOtherCommandLine) {
  ScratchDirectory dir;
  // The file exists, so a refusal is due to the command line and not to a missing file.
  dir.Write("INFO.TXT", "x");
  // The refusals cover unknown commands, a target other than PRN, a wrong number of arguments and
  // an empty line. The message repeats the line as it was given.
  for (const char* line : {"DEL INFO.TXT", "COPY INFO.TXT LPT1", "COPY INFO.TXT", "LESEN", "LESEN A B",
                           "LESEN INFO.TXT; rm -rf /", "lesen$(id) INFO.TXT", ""}) {
    Interpreter refused(line, "");
    EXPECT_FALSE(refused.finished) << line;
    EXPECT_EQ(refused.BottomRow().rfind(std::string("Befehl nicht ausführbar: ") + line, 0), 0u) << refused.BottomRow();
    EXPECT_EQ(refused.printer->writes, 0) << line;
  }
}

TEST(CommandInterpreter, LesenShowsTheFileInTheViewer) {
  ScratchDirectory dir;
  dir.Write("INFO.TXT", "Erste Zeile\r\n");
  Interpreter viewing("LESEN INFO.TXT", "");
  std::string header;
  for (int col = 1; col <= 16; ++col) header += static_cast<char>(viewing.platform.Text().CharAt(1, col));
  EXPECT_EQ(header, " LESEN  INFO.TXT");
  Interpreter left("lesen INFO.TXT", "{Esc}");
  EXPECT_TRUE(left.finished);
}

TEST(CommandInterpreter, RunsWhatIsRegisteredWithItsArgumentsOnly) {
  // The one key is for the refusal at the end. If a command before it waited for a key, the script
  // would run out and EndOfInput would end the test.
  std::ostringstream out;
  HeadlessPlatform platform(ParseKeyScript("x"), test_support::kTestClockForPrinting, out);
  std::vector<std::vector<std::string>> runs;
  platform.Commands().Register("zeige", 2, [&](const std::vector<std::string>& arguments) {
    runs.push_back(arguments);
  });
  platform.RunCommand("ZEIGE", {"A.TXT", "B"});
  // Blanks and tabs part the words. The command is found in any case, but its arguments keep
  // theirs.
  platform.RunCommandLine("Zeige  a.txt\tb");
  platform.RunCommand("zeige", {"A.TXT"});  // one argument short: refused, nothing run
  EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{{"A.TXT", "B"}, {"a.txt", "b"}}));
  std::string bottom;
  for (int col = 1; col <= 80; ++col) bottom += static_cast<char>(platform.Text().CharAt(25, col));
  EXPECT_EQ(cp437::ToUtf8(bottom).rfind("Befehl nicht ausführbar: zeige A.TXT  ", 0), 0u) << cp437::ToUtf8(bottom);
}

}  // namespace
}  // namespace kelvorati
