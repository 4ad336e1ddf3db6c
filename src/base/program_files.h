#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace kelvorati {

// The folder the running program's executable is in; none where the system does not say.
std::optional<std::filesystem::path> ExecutableDirectory();

// A part of the program that is loaded only when it is first used (the window, the PDF pages), so
// that a run without it maps none of the libraries it needs. Modules are files named
// kelvorati-NAME.so, looked for beside the executable (the build tree), then where the
// installation put them relative to the executable, then in the configured folder; only those
// full paths are opened, never a name the system would search for.
class MissingModule : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The address of `symbol` in module NAME, the module loaded at its first use and kept for the run.
// Raises MissingModule, naming the module and where it was looked for, when it is not there or
// cannot be loaded.
void* ModuleSymbol(const std::string& name, const char* symbol);

// What a module hands over: each module has one entry, `extern "C"`, that returns the function the
// program calls (of type Function). Raises MissingModule as ModuleSymbol does.
template <typename Function>
Function ModuleFunction(const std::string& name, const char* entry) {
  using Entry = Function (*)();
  return reinterpret_cast<Entry>(ModuleSymbol(name, entry))();
}

}  // namespace kelvorati
