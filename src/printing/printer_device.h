#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelvorati {

struct DateTime;

// The DOS printer device: bytes in, ESC/P control sequences included. A failing device raises
// DosError with the code of the trap's table that says what went wrong (the printer not answering,
// out of paper, a missing folder, a full disk, …) and a text naming the path and the cause.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual void Write(std::string_view bytes) = 0;
  // One printout is complete: whatever the device still holds goes out (a spooler gets its job).
  virtual void Flush() {}
  // Where the last printout went, in words for the user: a file's full path, a spooler's job.
  virtual std::string Destination() const { return {}; }
  // Whether a printout a failure cut short leaves its first part behind (a file does; a spooler's
  // job and a PDF file are whole or not there).
  virtual bool KeepsCutPrintouts() const { return false; }

 protected:
  // For the destructor of a device that holds a printout back: it goes out as the run ends, and a
  // failure then has no screen left to be shown on (a reporting device has reported it already).
  void FlushAtEnd() noexcept;
};

// The time a printout's file is named after, read when its first byte is printed.
using PrinterClock = std::function<DateTime()>;

// A printer that fails every write with the given DOS code, for trying out the error paths.
std::unique_ptr<PrinterDevice> MakeFailingPrinter(int dos_code);
// What a machine has before a printer is set up: every printed byte is a printer not ready (24).
std::unique_ptr<PrinterDevice> MakeNoPrinter();

}  // namespace kelvorati
