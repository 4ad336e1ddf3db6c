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

#include "platform/headless/headless_platform.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/window/window_front_end.h"
#include "shell/command_line.h"
#include "shell/program.h"

using namespace kelvorati;

namespace {

// The key script of --keys and --keys-file, or a message for the user.
std::optional<std::vector<ScriptItem>> ReadScript(const CommandLine& options) {
  std::string script_text = options.keys;
  if (!options.keys_file.empty()) {
    std::ifstream in(options.keys_file, std::ios::binary);
    if (!in) {
      std::cerr << "kelvorati: cannot read the key file " << options.keys_file << "\n";
      return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    script_text += content.str();
  }
  try {
    return ParseKeyScript(script_text);
  } catch (const std::invalid_argument& error) {
    std::cerr << "kelvorati: " << error.what() << "\n";
    return std::nullopt;
  }
}

void Run(Platform& platform, const CommandLine& options) {
  ConfigurePrinter(platform, options);
  try {
    RunProgram(platform);
  } catch (const EndOfInput&) {
  }
}

int RunHeadless(const CommandLine& options) {
  auto script = ReadScript(options);
  if (!script) return 2;
  HeadlessPlatform platform(std::move(*script), options.clock, std::cout);
  Run(platform, options);
  platform.WriteScreen();
  return 0;
}

int RunInWindow(const CommandLine& options) {
  std::optional<std::vector<ScriptItem>> script;
  if (!options.keys.empty() || !options.keys_file.empty()) {
    script = ReadScript(options);
    if (!script) return 2;
  }
  std::unique_ptr<Platform> platform;
  try {
    platform = MakeWindowPlatform(std::move(script), options.clock, std::cout);
  } catch (const NoWindow& error) {
    std::cerr << "kelvorati: " << error.what() << "\n"
              << "Without a window KELVORATI runs in the terminal: kelvorati (see kelvorati --help)\n";
    return 2;
  }
  Run(*platform, options);
  return 0;
}

int RunInTerminal(const CommandLine& options) {
  std::unique_ptr<TerminalPlatform> platform;
  try {
    platform = std::make_unique<TerminalPlatform>();
  } catch (const NoTerminal&) {
    std::cerr << "kelvorati: kein Terminal / no terminal.\n"
                 "KELVORATI needs an interactive terminal of at least 80 x 25 characters.\n"
                 "For scripts and tests use: kelvorati --headless --keys TEXT (see kelvorati --help)\n";
    return 2;
  }
  Run(*platform, options);
  platform.reset();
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
    std::cout << "KELVORATI " << KELVORATI_VERSION << "\n";
    return 0;
  }
  try {
    if (options.headless) return RunHeadless(options);
    return options.window ? RunInWindow(options) : RunInTerminal(options);
  } catch (const std::exception& error) {
    std::cerr << "kelvorati: " << error.what() << "\n";
    return 1;
  }
}
