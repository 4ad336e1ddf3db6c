/*
 * Runs commands by name from a table, with copying to the printer built in ahead of it. Run takes
 * name and arguments apart, RunLine splits them from one line; both ask Accepts first and then
 * either refuse with a message or hand over to Dispatch, which calls the command and returns when
 * it does.
 */
#include "machine/command_interpreter.h"

#include "base/cp437.h"

namespace kelvorati {
namespace {

// Changes ASCII letters only; other bytes stay as they are. Register and Find both use it, so
// their keys agree.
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

std::vector<std::string> SplitCommandLine(const std::string& command_line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : command_line) {
    if (c == ' ' || c == '\t') {
      // Blanks in a row, or at either end, give no empty words. Quotes have no special meaning.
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
  // A name has one entry: registering it again replaces the command, even with a different
  // argument count.
  commands_[UpperCase(name)] = Registered{argument_count, std::move(command)};
}

// Tested before the table, so a registered COPY is not reached when its second argument is PRN.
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

// Call only after Accepts has said yes: the result of Find is used without a null test.
void CommandInterpreter::Dispatch(std::string_view name, const std::vector<std::string>& arguments) const {
  if (IsCopyToPrinter(name, arguments)) {
    copy_to_printer_(arguments[0]);
  } else {
    (*Find(name, arguments.size()))(arguments);
  }
}

void CommandInterpreter::Run(std::string_view name, const std::vector<std::string>& arguments) const {
  if (!Accepts(name, arguments)) {
    refuse_("Befehl nicht ausführbar: "_cp + Joined(name, arguments));
    return;
  }
  Dispatch(name, arguments);
}

void CommandInterpreter::RunLine(const std::string& command_line) const {
  std::vector<std::string> words = SplitCommandLine(command_line);
  const std::string name = words.empty() ? std::string() : words.front();
  // The name is copied out before this, leaving only the arguments: "COPY A.TXT PRN" becomes COPY
  // with A.TXT and PRN.
  if (!words.empty()) words.erase(words.begin());
  // A refusal repeats the line as it was given, not as it was split.
  if (name.empty() || !Accepts(name, words)) {
    refuse_("Befehl nicht ausführbar: "_cp + command_line);
    return;
  }
  Dispatch(name, words);
}

}  // namespace kelvorati
