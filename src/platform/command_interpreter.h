#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvorati {

class Platform;

// The commands the program starts and waits for, without any shell. The interpreter knows only what
// it is handed: the copy of a file to the printer ("COPY name PRN") is built in, other programs are
// registered under their name by the program that wants them run. Names are matched in either case;
// anything else is refused with a message on the display.
class CommandInterpreter {
 public:
  using Command = std::function<void(Platform&, const std::vector<std::string>& arguments)>;

  // From now on `name` with exactly `argument_count` arguments runs `command`.
  void Register(std::string name, size_t argument_count, Command command);

  // Runs a command by name with its arguments and returns when it has finished.
  void Run(Platform& platform, std::string_view name, const std::vector<std::string>& arguments) const;
  // The same for a command line: its words, split at blanks, give the name and the arguments.
  void RunLine(Platform& platform, const std::string& command_line) const;

 private:
  static bool IsCopyToPrinter(std::string_view name, const std::vector<std::string>& arguments);
  const Command* Find(std::string_view name, size_t argument_count) const;
  bool Accepts(std::string_view name, const std::vector<std::string>& arguments) const;
  void Dispatch(Platform& platform, std::string_view name, const std::vector<std::string>& arguments) const;

  struct Registered {
    size_t argument_count;
    Command command;
  };
  std::map<std::string, Registered> commands_;  // by upper-case name
};

// The words of a command line, split at blanks.
std::vector<std::string> SplitCommandLine(const std::string& command_line);

// Writes a message into the bottom row of whatever screen is showing and waits for a key, so it can
// be read before the program draws its next screen. The program's own colours and cursor are kept.
void SayOnBottomRow(Platform& platform, const std::string& cp437_text);

}  // namespace kelvorati
