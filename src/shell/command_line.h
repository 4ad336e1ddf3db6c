#pragma once

#include <string>

#include "platform/date_time.h"

namespace kelvorati {
class Platform;

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool window = false;
  std::string keys;
  std::string keys_file;
  DateTime clock{};
  std::string printer;       // sink description; empty: KELVORATI_PRINTER or the default
  bool printer_given = false;
  int printer_fault = 0;     // headless only: the printer fails with this DOS code
};

// Parses the options; throws std::invalid_argument with a message for the user.
CommandLine ParseCommandLine(int argc, char** argv);
// "YYYY-MM-DD HH:MM:SS"; throws std::invalid_argument.
DateTime ParseClock(const std::string& text);
std::string UsageText();
// Gives the platform the printer the options and the environment ask for.
void ConfigurePrinter(Platform& platform, const CommandLine& options);

}  // namespace kelvorati
