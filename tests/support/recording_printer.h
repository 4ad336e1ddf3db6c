#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "base/dos_error.h"
#include "printing/printer_device.h"

namespace kelvorati::test_support {

// A printer that keeps what it is sent. Each entry of `faults` makes one write fail with that DOS
// code (0: that write goes through); when they are used up every write succeeds.
struct RecordingPrinter : PrinterDevice {
  std::string bytes;
  int flushes = 0;
  int writes = 0;
  std::deque<int> faults;
  int flush_fault = 0;  // a DOS code the next Flush fails with, as a spooler refusing the job
  void Write(std::string_view data) override {
    ++writes;
    if (!faults.empty()) {
      int code = faults.front();
      faults.pop_front();
      if (code) throw DosError(code);
    }
    bytes += data;
  }
  void Flush() override {
    ++flushes;
    if (flush_fault != 0) throw DosError(std::exchange(flush_fault, 0));
  }
};

}  // namespace kelvorati::test_support
