// The command line: the input split at its zero bytes into arguments, parsed, and its printer
// checked as main does; everything wrong with it is an std::exception with a message. Nothing is
// run and no key file is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kelvorati;
  fuzz::ScratchDirectory("command_line_fuzz");
  std::vector<std::string> args = {"kelvorati"};
  std::string current;
  for (size_t i = 0; i < size && args.size() < 32; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  try {
    const CommandLine options = ParseCommandLine(static_cast<int>(args.size()), argv.data());
    if (!options.help && !options.version) CheckPrinterSink(options);
  } catch (const std::exception& error) {
    if (std::string(error.what()).empty()) std::abort();
  }
  try {
    ParseClock(args.back());
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
