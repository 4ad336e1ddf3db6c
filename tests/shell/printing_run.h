/*
 * Runs the whole program in memory on a key script and keeps its screen and printer for the test
 * to inspect. ScratchDirectory gives such a run a current directory of its own; create it and fill
 * it first, since PrintingRun does everything in its constructor.
 */
#pragma once

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "platform/headless/headless_platform.h"
#include "shell/program.h"
#include "support/recording_printer.h"

namespace kelvorati::testing {

inline constexpr DateTime kTestClockForPrinting{1993, 3, 5, 9, 41, 7};

// A fresh directory that is the current one while the test runs; the program looks for its text
// files there first.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    // mkdtemp fills in the X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/kelvorati-test-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    // Leaves the directory before deleting it. The error code keeps remove_all from throwing out
    // of a destructor.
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

// A whole run of the program on a key script with the given printer.
struct PrintingRun {
  // Declared before the platform that writes to it, so it is also destroyed after it.
  std::ostringstream output;
  std::unique_ptr<HeadlessPlatform> platform;
  RecordingPrinter* printer = nullptr;

  explicit PrintingRun(const std::string& keys, std::deque<int> faults = {}) {
    platform = std::make_unique<HeadlessPlatform>(ParseKeyScript(keys), kTestClockForPrinting, output);
    auto recording = std::make_unique<RecordingPrinter>();
    // Faults and pointer are set up before the move, which leaves recording empty.
    recording->faults = std::move(faults);
    printer = recording.get();
    platform->SetPrinter(std::move(recording));
    // A script that ends while the program waits for a key is a normal end here; the screen stays
    // as the user would see it.
    try {
      RunProgram(*platform);
    } catch (const EndOfInput&) {
    }
  }

  const TextDisplay& text() const { return platform->Text(); }
  std::string Row(int row, int from = 1, int to = 80) const {
    std::string bytes;
    for (int col = from; col <= to; ++col) bytes += static_cast<char>(text().CharAt(row, col));
    return cp437::ToUtf8(bytes);
  }
  uint8_t Attr(int row, int col) const { return text().AttrAt(row, col); }
};

}  // namespace kelvorati::testing
