#pragma once

#include <stdexcept>
#include <string>

namespace kelvorati {

// The one error type of the whole program. It carries the DOS error number of the condition, so the
// program-wide trap can pick its message; arithmetic faults use the conventional run-time error numbers
// (6 overflow, 11 division by zero), which lie outside the trap's message table.
class DosError : public std::runtime_error {
 public:
  explicit DosError(int code, const std::string& what = {})
      : std::runtime_error(what.empty() ? "DOS error " + std::to_string(code) : what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

namespace dos_codes {
inline constexpr int kOverflow = 6;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDiskFull = 61;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace dos_codes

// Raised by a front end when no key can ever come again (the key script is used up, standard input
// reached its end or hung up). It is not an error of the program: main ends the run cleanly.
class EndOfInput : public std::exception {
 public:
  const char* what() const noexcept override { return "end of input"; }
};

}  // namespace kelvorati
