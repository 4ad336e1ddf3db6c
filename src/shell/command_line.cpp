/*
 * Turns the program's arguments, two environment variables and an optional key file into settings,
 * and fits the platform with the printer and plan folder they ask for. ParseCommandLine fills a
 * CommandLine, which CheckPrinterSink, ConfigurePrinter and ConfigurePlans then read. Bad input is
 * reported by throwing std::invalid_argument with a text for the user. An option takes precedence
 * over its environment variable, and the printer's variable is read afresh whenever the sink is
 * worked out.
 */
#include "shell/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/date_time.h"
#include "platform/platform.h"
#include "platform/printer_report.h"

namespace kelvorati {
DateTime ParseClock(const std::string& text) {
  DateTime t;
  // Catches a character after the seconds: "2024-01-31 10:00:00x" converts seven items instead of
  // six and is refused.
  char rest = 0;
  // The count is tested first, so the fields are compared only when all six were read. The widths
  // are upper limits, so 9:5:0 passes as a time, and %2d also reads "-1", which is why values
  // below zero are tested too.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &rest) != 6 ||
      t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.year < 1980 || t.hour < 0 || t.minute < 0 || t.second < 0 ||
      // A day the month does not have (the 31st of April, the 29th of February outside leap
      // years) comes back from the calendar as a day of the next month.
      FromEpochSeconds(ToEpochSeconds(t)) != t) {
    // The calendar round trip has failed or a field is out of range: 2023-02-29 would come back as
    // 2023-03-01, which differs from what was typed.
    throw std::invalid_argument("--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
  }
  return t;
}

std::string ReadKeyFile(const std::string& path) {
  // O_NOCTTY keeps a terminal named as the key file from becoming the controlling terminal, and
  // O_CLOEXEC keeps the descriptor from programs started later.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw std::invalid_argument("cannot read the key file " + path + ": " + std::strerror(errno));
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal that arrives before any data was read is no error; the read is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Closing may change errno, so the reason for the failed read is saved first.
      const int error_number = errno;
      ::close(fd);
      throw std::invalid_argument("cannot read the key file " + path + ": " + std::strerror(error_number));
    }
    if (got == 0) break;
    // The limit is tested after appending, so the text exceeds it by at most one buffer of 65536
    // bytes before the file is refused. A file of exactly the limit is accepted.
    text.append(buffer, static_cast<size_t>(got));
    // Endless sources (/dev/zero, a pipe from a program that never stops) would fill the memory.
    if (text.size() > kKeyFileLimit) {
      ::close(fd);
      throw std::invalid_argument("the key file " + path + " is longer than " +
                                  std::to_string(kKeyFileLimit / (1024 * 1024)) + " MiB");
    }
  }
  ::close(fd);
  return text;
}

// When an option is repeated the last value counts. Help and version only set flags, so the
// remaining arguments are still checked and an unknown one after --help still throws.
CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine options;
  // Set before the loop so that --clock can replace it.
  options.clock = LocalNow();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i past the value, so the loop does not take it for an option. The next argument is
    // used whatever it looks like: "--keys --help" makes "--help" the key text.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--keys") {
      options.keys = value();
    } else if (arg == "--keys-file") {
      options.keys_file = value();
    } else if (arg == "--clock") {
      options.clock = ParseClock(value());
    } else if (arg == "--printer") {
      options.printer = value();
      // Records that the option was there even if its value is empty; the environment is then
      // ignored.
      options.printer_given = true;
    } else if (arg == "--plans") {
      options.plans = value();
      // An empty folder would otherwise look like a missing option further down and let the
      // environment variable step in.
      if (options.plans.empty()) throw std::invalid_argument("--plans needs a folder");
    } else if (arg == "--printer-fault") {
      std::string code = value();
      // Comparing the text admits exactly these three spellings, so "024" is refused and the
      // conversion below cannot fail.
      if (code != "24" && code != "25" && code != "27") {
        throw std::invalid_argument("--printer-fault takes 24, 25 or 27");
      }
      options.printer_fault = std::stoi(code);
    } else {
      throw std::invalid_argument("unknown argument " + arg);
    }
  }
  // Read after the loop, so the variable counts only when no --plans was given. It passes the same
  // folder check as the option.
  if (options.plans.empty()) {
    if (const char* env = std::getenv("KELVORATI_PLANS")) options.plans = env;
  }
  // A folder that is not there is told before the program starts, not after the first plan.
  std::error_code ec;
  // With an error code is_directory does not throw; a folder that cannot be examined is reported
  // like one that is absent.
  if (!options.plans.empty() && !std::filesystem::is_directory(options.plans, ec)) {
    throw std::invalid_argument("the folder for plans \"" + options.plans + "\" is not there");
  }
  if (options.headless && options.window) throw std::invalid_argument("--headless or --window, not both");
  // A printer_fault other than 0 means the option was given, since 0 is not an accepted code.
  if (!options.headless && !options.window &&
      (!options.keys.empty() || !options.keys_file.empty() || options.printer_fault)) {
    throw std::invalid_argument("--keys, --keys-file and --printer-fault go with --headless or --window");
  }
  return options;
}

// The texts repeat values that are set in the code, such as the fault codes 24, 25 and 27, so a
// change to an option has to be made in both places.
std::string UsageText() {
  // No line is wider than the 80 columns the program itself asks of the terminal.
  return "Usage: kelvorati [--window] [--printer SINK] [--plans DIR]\n"
         "       kelvorati --headless|--window [--keys TEXT] [--keys-file FILE]\n"
         "                 [--clock \"YYYY-MM-DD HH:MM:SS\"] [--printer SINK] [--plans DIR]\n"
         "                 [--printer-fault 24|25|27]\n"
         "       kelvorati --help | --version\n"
         "\n"
         "KELVORATI 4.0, the home-financing calculator. Without options it runs in this\n"
         "terminal (at least 80 x 25 characters, a TERM with cursor addressing).\n"
         "\n"
         "Keys: menu 1-9 and 0 or the arrows and Enter, I/S/F/C/M the texts, Q quits; in\n"
         "a calculation B on screen, D to the printer, Esc ends a form, H help, G chart,\n"
         "N next, M menu, Q quit.\n"
         "\n"
         "Options:\n"
         "  --printer SINK      where printouts go (overrides KELVORATI_PRINTER):\n"
         "                        text:PATH  the printed text, appended to the file PATH\n"
         "                        raw:PATH   the printer's bytes as sent, to a file or a\n"
         "                                   device\n"
         "                        pdf, pdf:DIR  a PDF file per printout, here or in DIR\n"
         "                        lp, lp:Q   one PDF job per printout for the print\n"
         "                                   spooler (queue Q)\n"
         "                        lp-raw, lp-raw:Q  the printer's bytes (ESC/P) as a job\n"
         "                      default: a text file druck-YYYYMMDD-HHMMSS.txt in the\n"
         "                      current folder, named when the first byte is printed.\n"
         "                      When the program ends, standard error says where each\n"
         "                      printout went and why any printout failed.\n"
         "  --window            run in a window of its own, as a VGA PC showed it\n"
         "                      (Alt+Enter: full screen); with --keys/--keys-file the\n"
         "                      script drives it, and {png FILE} writes its pixels\n"
         "  --headless          run without a terminal: keys from --keys/--keys-file, the\n"
         "                      last screen to standard output\n"
         "  --keys TEXT         one key press per character; {Enter} {Esc} {Up} {Down}\n"
         "                      {Left} {Right} {Home} {End} {Ins} {Del} {Bksp} {Tab}\n"
         "                      {PgUp} {PgDn} {F1}..{F10}, {{} a brace; {screen} and\n"
         "                      {attrs} write the display, {tick N} lets N seconds pass,\n"
         "                      {ms N} N milliseconds, {png FILE} writes the display as\n"
         "                      a picture\n"
         "  --keys-file FILE    the same, read from a file of at most 4 MiB (line ends\n"
         "                      are not keys)\n"
         "  --clock TIME        the clock's start in scripted runs (default: now); only\n"
         "                      {tick} and {ms} move it\n"
         "  --plans DIR         every completed plan (calculations 6, 7, 8) also as a CSV\n"
         "                      file in the folder DIR: plan-N-YYYYMMDD-HHMMSS.csv;\n"
         "                      when the program ends, standard error names each plan\n"
         "                      file and why any plan file failed\n"
         "  --printer-fault N   scripted runs: the printer fails with DOS error N\n"
         "                      (24, 25 or 27)\n"
         "  --help, --version   this text; the version\n"
         "\n"
         "Environment:\n"
         "  KELVORATI_PRINTER   the printer when --printer is not given (same SINK forms)\n"
         "  KELVORATI_PLANS     the folder for the plans when --plans is not given\n"
         "  KELVORATI_SPOOLER_TIMEOUT  seconds the print spooler lp has to take a job\n"
         "                      before it is ended as a printer that is off (default 30)\n"
         "  KELVORATI_GRAPHICS  charts in the terminal: kitty, sixel or blocks (default:\n"
         "                      ask the terminal)\n"
         "  TERM                the terminal type; dumb terminals are refused\n"
         "\n"
         "Exit status: 0 after Q or the end of the keys, 1 on an internal error or when\n"
         "standard output cannot be written, 2 for bad arguments, a bad key script, no\n"
         "usable terminal or no window. Ctrl-C or kill ends the run as Q does, standard\n"
         "error still says where the printouts and plans went, and the program dies of\n"
         "that signal.\n";
}

namespace {

// Returns null when --printer was given or the variable is not set, so callers can also use it to
// tell where the sink came from.
const char* PrinterFromEnvironment(const CommandLine& options) {
  return options.printer_given ? nullptr : std::getenv("KELVORATI_PRINTER");
}

std::string PrinterSink(const CommandLine& options) {
  const char* env = PrinterFromEnvironment(options);
  return env ? env : options.printer;
}

}  // namespace

// Builds the printer device only to learn whether the sink description is accepted, and discards
// it at once. The clock passed in returns an empty time because nothing is printed here.
void CheckPrinterSink(const CommandLine& options) {
  // ConfigurePrinter does not use the sink when a fault is simulated, so there is nothing to
  // check.
  if (options.printer_fault) return;
  try {
    MakePrinterDevice(PrinterSink(options), [] { return DateTime{}; });
  } catch (const std::invalid_argument& error) {
    // An error in the option's value goes on unchanged; one from the environment gets the
    // variable's name in front, because the user typed no such argument.
    if (!PrinterFromEnvironment(options)) throw;
    throw std::invalid_argument(std::string("KELVORATI_PRINTER: ") + error.what());
  }
}

void ConfigurePrinter(Platform& platform, const CommandLine& options, PrinterReport& report) {
  platform.SetRunReport(&report);
  // A printer made to fail stands in for the real one, so no printout file is left behind.
  if (options.printer_fault) {
    platform.SetPrinter(ReportedPrinter(MakeFailingPrinter(options.printer_fault), report));
    return;
  }
  // The device asks the platform for the time when it needs it, so it follows the platform's
  // clock. The lambda holds a reference, so the platform must outlive every use of it.
  platform.SetPrinter(
      ReportedPrinter(MakePrinterDevice(PrinterSink(options), [&platform] { return platform.Now(); }), report));
}

void ConfigurePlans(Platform& platform, const CommandLine& options, PrinterReport& report) {
  if (options.plans.empty()) return;
  // The folder in full, so that the report names each file where the user finds it.
  std::error_code ec;
  // Fixed to the current folder at this moment: started in /home/u, "out/../plans" becomes
  // /home/u/plans. If that fails, ec is set and the path is used as given.
  const std::filesystem::path full = std::filesystem::absolute(options.plans, ec).lexically_normal();
  platform.SetPlanDirectory(ec ? std::filesystem::path(options.plans) : full);
  platform.SetPlanReport(&report);
}

}  // namespace kelvorati
