/*
 * Plays a key script through the program inside the constructor, so a test builds a HeadlessRun
 * and then only inspects the screen, the output and the printer it leaves behind.
 */
#pragma once

#include <deque>
#include <memory>
#include <sstream>
#include <string>

#include "app/run_program.h"
#include "base/cp437.h"
#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/recording_printer.h"
#include "support/screen_checks.h"

namespace kelvorati::test_support {

inline constexpr DateTime kTestClock{1993, 3, 5, 9, 41, 7};

// One whole run of the program on a key script, in this process; printouts are kept in memory.
struct HeadlessRun {
  // Declared before platform, so it is destroyed after the platform that was given it.
  std::ostringstream output;
  std::unique_ptr<HeadlessPlatform> platform;
  // Not owned: the platform receives the printer itself.
  RecordingPrinter* printer = nullptr;

  explicit HeadlessRun(const std::string& keys, DateTime clock = kTestClock, std::deque<int> printer_faults = {}) {
    platform = std::make_unique<HeadlessPlatform>(ParseKeyScript(keys), clock, output);
    auto recording = std::make_unique<RecordingPrinter>();
    recording->faults = std::move(printer_faults);
    // Taken before the move, which leaves recording null.
    printer = recording.get();
    platform->SetPrinter(std::move(recording));
    try {
      RunProgram(*platform);
    } catch (const EndOfInput&) {
    }
  }

  const TextDisplay& text() const { return platform->Text(); }
  std::string Row(int row, int from = 1, int to = 80) const { return RowText(text(), row, from, to); }
  uint8_t Attr(int row, int col) const { return text().AttrAt(row, col); }
};

}  // namespace kelvorati::test_support
