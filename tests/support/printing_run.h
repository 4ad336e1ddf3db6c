#pragma once

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/cp437.h"
#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/headless_run.h"
#include "support/recording_printer.h"

namespace kelvorati::test_support {

inline constexpr DateTime kTestClockForPrinting = kTestClock;

// A fresh directory that is the current one while the test runs; the program looks for its text
// files there first.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/kelvorati-test-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// A whole run of the program on a key script; each entry of `faults` makes one printer write fail.
struct PrintingRun : HeadlessRun {
  explicit PrintingRun(const std::string& keys, std::deque<int> faults = {})
      : HeadlessRun(keys, kTestClockForPrinting, std::move(faults)) {}
};

}  // namespace kelvorati::test_support
