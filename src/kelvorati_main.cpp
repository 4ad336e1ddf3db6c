// KELVORATI 4.0: starts the program in the terminal, or headless for tests and scripts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kelvorati.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer_report.h"
#include "platform/terminal/terminal_platform.h"
#include "shell/command_line.h"

using namespace kelvorati;

namespace {

int RunHeadless(const CommandLine& options, PrinterReport& report) {
  std::vector<ScriptItem> script;
  try {
    std::string script_text = options.keys;
    if (!options.keys_file.empty()) script_text += ReadKeyFile(options.keys_file);
    script = ParseKeyScript(script_text);
  } catch (const std::logic_error& error) {  // a bad key name or count, a key file refused
    std::cerr << "kelvorati: " << error.what() << "\n";
    return 2;
  }
  HeadlessPlatform platform(std::move(script), options.clock, std::cout);
  ConfigurePrinter(platform, options, report);
  ConfigurePlans(platform, options);
  try {
    RunProgram(platform);
  } catch (const EndOfInput&) {
  }
  platform.WriteScreen();
  return 0;
}

int RunInTerminal(const CommandLine& options, PrinterReport& report) {
  std::unique_ptr<TerminalPlatform> platform;
  try {
    platform = std::make_unique<TerminalPlatform>();
  } catch (const NoTerminal&) {
    std::cerr << "kelvorati: kein Terminal / no terminal.\n"
                 "KELVORATI needs an interactive terminal of at least 80 x 25 characters.\n"
                 "For scripts and tests use: kelvorati --headless --keys TEXT (see kelvorati --help)\n";
    return 2;
  } catch (const UnusableTerminal& error) {
    std::cerr << "kelvorati: " << error.what() << ".\n"
                 "Start it in a real terminal (for example with TERM=xterm-256color), or for scripts and\n"
                 "tests use: kelvorati --headless --keys TEXT (see kelvorati --help)\n";
    return 2;
  }
  ConfigurePrinter(*platform, options, report);
  ConfigurePlans(*platform, options);
  try {
    RunProgram(*platform);
  } catch (const EndOfInput&) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  try {
    options = ParseCommandLine(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "kelvorati: " << error.what() << "\nTry 'kelvorati --help'.\n";
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "KELVORATI " << KELVORATI_VERSION << "\n"
              << "Build: " << KELVORATI_BUILD_OPTIONS << "\n";
    return 0;
  }
  // The platform is gone when the run functions return: the last printout is finished and the
  // terminal restored, so the report of the printouts is read on a normal screen.
  PrinterReport report;
  int status = 0;
  try {
    status = options.headless ? RunHeadless(options, report) : RunInTerminal(options, report);
  } catch (const std::exception& error) {
    std::cerr << "kelvorati: " << error.what() << "\n";
    status = 1;
  }
  std::cerr << report.Summary();
  return status;
}
