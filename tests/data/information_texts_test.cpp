// The texts in data/ reach the user two ways: our viewer shows them on the 80-column screen, and
// the copy to the printer sends their bytes unchanged. Both expect CP437 with CR LF line ends, so a
// text saved by an editor in UTF-8, with bare LF ends or with a tab breaks the display or the paper.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/dos_error.h"
#include "shell/error_trap.h"
#include "support/files.h"

namespace kelvorati {
namespace {

// Short of the printer's 80 columns: many printers wrap a full 80-character line by themselves
// before its CR LF arrives and feed an extra empty line.
constexpr std::size_t kMaxColumns = 78;

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The UTF-8 forms of what a German text is typed with: C2/C3 and one more byte for umlauts, "ß"
// and "§", E2 and two more for dashes, quotes and bullets. Read as CP437 they would be "┬", "├" or
// "Γ" right before accented letters, which no text of ours has. Other box-drawing pairs such as
// "─┐" are valid UTF-8 as well and must pass.
std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  const std::size_t length = (c == 0xC2 || c == 0xC3) ? 2 : (c == 0xE2 ? 3 : 0);
  if (length == 0 || i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(bytes[i + k]))) return 0;
  }
  return length;
}

// Everything wrong with one text file, one finding per entry.
std::vector<std::string> FindProblems(const std::string& bytes) {
  std::vector<std::string> problems;
  if (bytes.empty()) return {"empty file"};
  int line = 1;
  std::size_t column = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
      ++line;
      column = 0;
    } else if (c == '\r') {
      problems.push_back(At(line) + "CR without LF");
    } else if (c == '\n') {
      problems.push_back(At(line) + "LF without CR");
      ++line;
      column = 0;
    } else if (c < 32 || c == 127) {
      problems.push_back(At(line) + "control byte " + std::to_string(c));
    } else if (std::size_t length = Utf8SequenceLength(bytes, i); length > 0) {
      problems.push_back(At(line) + "UTF-8 character, not CP437");
      i += length - 1;
      ++column;
    } else if (++column == kMaxColumns + 1) {
      problems.push_back(At(line) + "longer than 78 characters");
    }
  }
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) {
    problems.push_back(At(line) + "last line without CR LF");
  }
  return problems;
}

TEST(InformationTexts, FindProblemsCatchesWhatBreaksTheViewerOrThePrinter) {
  const std::string fits(78, 'x');
  const std::string utf8 = "line 1: UTF-8 character, not CP437";
  struct Case {
    std::string bytes;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"Zinsen\r\n\r\nTilgung\r\n", {}},
      {fits + "\r\n", {}},
      {"Gr\x94\xE1" "e \xDA\xC4\xBF \xC3\xC4\xB4 \xC9\xCD\xBB\r\n", {}},  // "Größe ┌─┐ ├─┤ ╔═╗"
      {fits + "x\r\n", {"line 1: longer than 78 characters"}},
      {"a\nb\r\n", {"line 1: LF without CR"}},
      {"a\r\nb\rc\r\n", {"line 2: CR without LF"}},
      {"a\tb\r\n\x15 10e\r\n", {"line 1: control byte 9", "line 2: control byte 21"}},
      {"Gr\xC3\xB6\xC3\x9F" "e\r\n", {utf8, utf8}},
      {"\xC2\xA7 10e \xE2\x80\x93 Abzug\r\n", {utf8, utf8}},
      {"a\r\nb", {"line 2: last line without CR LF"}},
      {"", {"empty file"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindProblems(c.bytes), c.problems) << "bytes: " << c.bytes;
  }
}

TEST(InformationTexts, EveryShippedTextIsCp437WithCrLfAndFitsTheViewer) {
  const std::filesystem::path data_dir = std::filesystem::path(KELVORATI_SOURCE_DIR) / "data";
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(data_dir)) {
    if (entry.path().extension() == ".TXT") names.insert(entry.path().filename().string());
  }
  for (const char* required : {"HANDBUCH.TXT", "STEUERTP.TXT", "FINANZTP.TXT", "CHECKLST.TXT", "WERBUNG.TXT",
                               "WERTMITT.TXT"}) {
    EXPECT_TRUE(names.count(required)) << required << " is missing in " << data_dir;
  }
  for (const std::string& name : names) {
    const std::vector<std::string> problems = FindProblems(test_support::Slurp(data_dir / name));
    for (const std::string& problem : problems) ADD_FAILURE() << name << ", " << problem;
  }
}

// The manual explains each message a printout can end with, in the trap's own words: a message
// missing there is one the user meets without an explanation, or one the manual has wrong.
TEST(InformationTexts, TheManualExplainsEveryPrinterMessage) {
  const std::string manual = test_support::Slurp(std::filesystem::path(KELVORATI_SOURCE_DIR) / "data" / "HANDBUCH.TXT");
  using namespace dos_codes;
  for (int code : {kDeviceTimeout, kDeviceFault, kOutOfPaper, kDiskFull, kPermissionDenied, kPathFileAccessError,
                   kPathNotFound}) {
    std::string message(IoErrorMessage(code));
    message.erase(message.find_last_not_of(' ') + 1);
    EXPECT_NE(manual.find(message + "\r\n    "), std::string::npos) << "code " << code;
  }
}

}  // namespace
}  // namespace kelvorati
