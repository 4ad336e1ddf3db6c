// KELVORATI 4.0: starts the program in the terminal, in a window, or headless for tests and scripts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kelvorati.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer_report.h"
#include "platform/standard_output.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/window/window_front_end.h"
#include "shell/command_line.h"

using namespace kelvorati;

namespace {

// The status the program ends with once standard output is closed: a failure to write it (a full
// disk, a closed descriptor) is one, said on standard error.
int WithStandardOutputClosed(int status) {
  const std::string failure = CloseStandardOutput();
  if (failure.empty()) return status;
  std::cerr << "kelvorati: cannot write standard output: " << failure << "\n";
  return status == 0 ? 1 : status;
}

// The key script of --keys and --keys-file; nothing after telling the user what is wrong with it.
std::optional<KeyScript> ReadScript(const CommandLine& options) {
  try {
    std::string script_text = options.keys;
    if (!options.keys_file.empty()) script_text += ReadKeyFile(options.keys_file);
    return ParseKeyScript(script_text);
  } catch (const std::logic_error& error) {  // a bad key name or count, a key file refused
    std::cerr << "kelvorati: " << error.what() << "\n";
    return std::nullopt;
  }
}

void Run(Platform& platform, const CommandLine& options, PrinterReport& report) {
  ConfigurePrinter(platform, options, report);
  ConfigurePlans(platform, options, report);
  try {
    RunProgram(platform);
  } catch (const EndOfInput&) {
  }
}

int RunHeadless(const CommandLine& options, PrinterReport& report) {
  auto script = ReadScript(options);
  if (!script) return 2;
  HeadlessPlatform platform(std::move(*script), options.clock, std::cout);
  Run(platform, options, report);
  platform.WriteScreen();
  return 0;
}

int RunInWindow(const CommandLine& options, PrinterReport& report) {
  std::optional<KeyScript> script;
  if (!options.keys.empty() || !options.keys_file.empty()) {
    script = ReadScript(options);
    if (!script) return 2;
  }
  std::unique_ptr<Platform> platform;
  try {
    platform = MakeWindowPlatform(std::move(script), options.clock, std::cout);
  } catch (const NoWindow& error) {
    std::cerr << "kelvorati: " << error.what() << ".\n"
                 "Without a window KELVORATI runs in the terminal: kelvorati (see kelvorati --help)\n";
    return 2;
  }
  Run(*platform, options, report);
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
  Run(*platform, options, report);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  try {
    options = ParseCommandLine(argc, argv);
    if (!options.help && !options.version) CheckPrinterSink(options);
  } catch (const std::exception& error) {
    std::cerr << "kelvorati: " << error.what() << "\nTry 'kelvorati --help'.\n";
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return WithStandardOutputClosed(0);
  }
  if (options.version) {
    std::cout << "KELVORATI " << KELVORATI_VERSION << "\n"
              << "Build: " << KELVORATI_BUILD_OPTIONS << "\n";
    return WithStandardOutputClosed(0);
  }
  // The platform is gone when the run functions return: the last printout is finished and the
  // terminal restored, so the report of the printouts and plan files is read on a normal screen.
  // That holds after Ctrl-C or kill in the terminal too; the program dies of that signal only
  // after the report.
  PrinterReport report;
  int status = 0;
  try {
    if (options.headless) {
      status = RunHeadless(options, report);
    } else {
      status = options.window ? RunInWindow(options, report) : RunInTerminal(options, report);
    }
  } catch (const std::exception& error) {
    std::cerr << "kelvorati: " << error.what() << "\n";
    status = 1;
  }
  // A terminal that is gone is a hang-up, which ends the run in order: only the other front ends
  // write output that can be lost.
  if (options.headless || options.window) status = WithStandardOutputClosed(status);
  std::cerr << report.Summary();
  DieOfStopSignal();
  return status;
}
