#include "platform/command_interpreter.h"

#include <fstream>
#include <iterator>

#include "lesen/lesen.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace kelvorati {
namespace {

bool SameWord(const std::string& word, const char* upper) {
  size_t i = 0;
  for (; upper[i] != 0; ++i) {
    if (i >= word.size()) return false;
    char c = word[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return i == word.size();
}

// The interpreter writes into the bottom row of whatever screen is showing and waits, so its
// words can be read before the program draws its next screen. The program's own colours and
// cursor are left as they were.
void Say(Platform& platform, const std::string& cp437_text) {
  TextDisplay& text = platform.Text();
  const int row = text.CursorRow();
  const int col = text.CursorCol();
  const int foreground = text.Foreground();
  const int background = text.Background();
  std::string line = cp437_text + "  (weiter mit einer Taste)";
  line.resize(TextDisplay::kCols, ' ');
  for (int c = 1; c <= TextDisplay::kCols; ++c) {
    text.SetCell(TextDisplay::kRows, c,
                 MakeCell(static_cast<uint8_t>(line[c - 1]), Attribute(Colour::White, Colour::Black)));
  }
  platform.WaitForKey();
  text.SetColour(foreground, background);
  text.Locate(row, col);
}

void CopyToPrinter(Platform& platform, const std::string& name) {
  auto path = platform.FindDataFile(name);
  if (!path) {
    Say(platform, "Datei nicht gefunden - " + name);
    return;
  }
  std::ifstream in(*path, std::ios::binary);
  std::string bytes;
  if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    Say(platform, "Datei kann nicht gelesen werden - " + name);
    return;
  }
  platform.Printer().Write(bytes);
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& command_line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : command_line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

void RunCommandLine(Platform& platform, const std::string& command_line) {
  const std::vector<std::string> words = SplitCommandLine(command_line);
  if (words.size() == 2 && SameWord(words[0], "LESEN")) {
    RunLesen(platform, words[1]);
    return;
  }
  if (words.size() == 3 && SameWord(words[0], "COPY") && SameWord(words[2], "PRN")) {
    CopyToPrinter(platform, words[1]);
    return;
  }
  Say(platform, "Befehl nicht ausführbar: "_cp + command_line);
}

}  // namespace kelvorati
