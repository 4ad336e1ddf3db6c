#include "platform/command_interpreter.h"

#include "platform/cp437.h"
#include "platform/platform.h"

namespace kelvorati {
namespace {

std::string UpperCase(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string Joined(std::string_view name, const std::vector<std::string>& arguments) {
  std::string line(name);
  for (const std::string& argument : arguments) line += " " + argument;
  return line;
}

}  // namespace

void SayOnBottomRow(Platform& platform, const std::string& cp437_text) {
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

void CommandInterpreter::Register(std::string name, size_t argument_count, Command command) {
  commands_[UpperCase(name)] = Registered{argument_count, std::move(command)};
}

bool CommandInterpreter::IsCopyToPrinter(std::string_view name, const std::vector<std::string>& arguments) {
  return UpperCase(name) == "COPY" && arguments.size() == 2 && UpperCase(arguments[1]) == "PRN";
}

const CommandInterpreter::Command* CommandInterpreter::Find(std::string_view name, size_t argument_count) const {
  auto found = commands_.find(UpperCase(name));
  if (found == commands_.end() || found->second.argument_count != argument_count) return nullptr;
  return &found->second.command;
}

bool CommandInterpreter::Accepts(std::string_view name, const std::vector<std::string>& arguments) const {
  return IsCopyToPrinter(name, arguments) || Find(name, arguments.size()) != nullptr;
}

void CommandInterpreter::Dispatch(Platform& platform, std::string_view name,
                                  const std::vector<std::string>& arguments) const {
  if (IsCopyToPrinter(name, arguments)) {
    platform.CopyFileToPrinter(arguments[0]);
  } else {
    (*Find(name, arguments.size()))(platform, arguments);
  }
}

void CommandInterpreter::Run(Platform& platform, std::string_view name,
                             const std::vector<std::string>& arguments) const {
  if (!Accepts(name, arguments)) {
    SayOnBottomRow(platform, "Befehl nicht ausführbar: "_cp + Joined(name, arguments));
    return;
  }
  Dispatch(platform, name, arguments);
}

void CommandInterpreter::RunLine(Platform& platform, const std::string& command_line) const {
  std::vector<std::string> words = SplitCommandLine(command_line);
  const std::string name = words.empty() ? std::string() : words.front();
  if (!words.empty()) words.erase(words.begin());
  // A refusal repeats the line as it was given, not as it was split.
  if (name.empty() || !Accepts(name, words)) {
    SayOnBottomRow(platform, "Befehl nicht ausführbar: "_cp + command_line);
    return;
  }
  Dispatch(platform, name, words);
}

}  // namespace kelvorati
