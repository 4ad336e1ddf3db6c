#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvorati {

// The commands the program starts and waits for, without any shell. The interpreter knows only what
// it is handed: the copy of a file to the printer ("COPY name PRN") is built in, other programs are
// registered under their name by the program that wants them run. Names are matched in either case;
// anything else is refused with a message on the display.
class CommandInterpreter {
 public:
  using Command = std::function<void(const std::vector<std::string>& arguments)>;
  // What the interpreter does of itself: copy a file to the printer, and tell the user that a
  // command cannot be run (the text in code page 437).
  using CopyToPrinter = std::function<void(const std::string& file_name)>;
  using Refuse = std::function<void(const std::string& cp437_text)>;

  CommandInterpreter(CopyToPrinter copy_to_printer, Refuse refuse)
      : copy_to_printer_(std::move(copy_to_printer)), refuse_(std::move(refuse)) {}

  // From now on `name` with exactly `argument_count` arguments runs `command`.
  void Register(std::string name, size_t argument_count, Command command);

  // Runs a command by name with its arguments and returns when it has finished.
  void Run(std::string_view name, const std::vector<std::string>& arguments) const;
  // The same for a command line: its words, split at blanks, give the name and the arguments.
  void RunLine(const std::string& command_line) const;

 private:
  static bool IsCopyToPrinter(std::string_view name, const std::vector<std::string>& arguments);
  const Command* Find(std::string_view name, size_t argument_count) const;
  bool Accepts(std::string_view name, const std::vector<std::string>& arguments) const;
  void Dispatch(std::string_view name, const std::vector<std::string>& arguments) const;

  struct Registered {
    size_t argument_count;
    Command command;
  };
  CopyToPrinter copy_to_printer_;
  Refuse refuse_;
  std::map<std::string, Registered> commands_;  // by upper-case name
};

// The words of a command line, split at blanks.
std::vector<std::string> SplitCommandLine(const std::string& command_line);

}  // namespace kelvorati
