#include "shell/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/platform.h"

namespace kelvorati {
DateTime ParseClock(const std::string& text) {
  DateTime t;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &rest) != 6 ||
      t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.year < 1980 || t.hour < 0 || t.minute < 0 || t.second < 0) {
    throw std::invalid_argument("--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
  }
  return t;
}

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine options;
  options.clock = LocalNow();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
      options.printer_given = true;
    } else if (arg == "--printer-fault") {
      std::string code = value();
      if (code != "24" && code != "25" && code != "27") {
        throw std::invalid_argument("--printer-fault takes 24, 25 or 27");
      }
      options.printer_fault = std::stoi(code);
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
  }
  if (options.headless && options.window) throw std::invalid_argument("--headless or --window, not both");
  if (!options.headless && !options.window &&
      (!options.keys.empty() || !options.keys_file.empty() || options.printer_fault)) {
    throw std::invalid_argument("--keys, --keys-file and --printer-fault go with --headless or --window");
  }
  return options;
}

std::string UsageText() {
  return "Usage: kelvorati [--window] [--printer SINK]\n"
         "       kelvorati --headless|--window --keys TEXT [--keys-file FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
         "                 [--printer SINK] [--printer-fault 24|25|27]\n"
         "\n"
         "KELVORATI 4.0, the home-financing calculator. Without options it runs in this terminal\n"
         "(at least 80 x 25 characters).\n"
         "\n"
         "  --window            run in a window of its own, with the look and sound of a VGA PC;\n"
         "                      Alt+Enter switches to full screen and back\n"
         "  --headless          run without a terminal: keys from --keys/--keys-file, screens to stdout\n"
         "  --keys TEXT         one key press per character; {Enter} {Esc} {Up} {Down} {Left} {Right}\n"
         "                      {Home} {End} {Ins} {Del} {Bksp} {Tab} {PgUp} {PgDn} {F1}..{F10},\n"
         "                      {{} a brace; {screen} and {attrs} write the display, {tick N} lets\n"
         "                      N seconds pass, {ms N} N milliseconds, {png FILE} writes the\n"
         "                      display as a picture\n"
         "  --keys-file FILE    the same, read from a file (line ends are not keys); with --window\n"
         "                      the keys come from the script, {png FILE} writes the window's pixels\n"
         "  --clock TIME        the clock's start in scripted runs (default: now); only {tick} and {ms} move it\n"
         "  --printer SINK      where printouts go (overrides KELVORATI_PRINTER): text:PATH, raw:PATH,\n"
         "                      lp, lp:QUEUE; default a file druck-YYYYMMDD-HHMMSS.txt here\n"
         "  --printer-fault N   scripted runs: the printer fails with DOS error 24, 25 or 27\n"
         "  --help, --version\n";
}

void ConfigurePrinter(Platform& platform, const CommandLine& options) {
  std::string sink = options.printer;
  if (!options.printer_given) {
    if (const char* env = std::getenv("KELVORATI_PRINTER")) sink = env;
  }
  // A printer made to fail stands in for the real one, so no printout file is left behind.
  if (options.printer_fault) {
    platform.SetPrinter(MakeFailingPrinter(options.printer_fault));
    return;
  }
  platform.SetPrinter(MakePrinterDevice(sink, platform.Now()));
}

}  // namespace kelvorati
