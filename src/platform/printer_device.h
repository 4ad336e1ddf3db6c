#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelvorati {

struct DateTime;

// The DOS printer device: bytes in, ESC/P control sequences included. A failing device raises
// DosError with the printer's DOS code (24 not answering, 25 fault, 27 out of paper).
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual void Write(std::string_view bytes) = 0;
  // One printout is complete: whatever the device still holds goes out (a spooler gets its job).
  virtual void Flush() {}
};

// The time of day as the program sees it; a printout's file is named for the time of its first byte.
using PrinterClock = std::function<DateTime()>;

// Builds the printer a sink description names: "" (a dated text file in the current directory),
// "text:PATH", "raw:PATH", "pdf" and "pdf:DIR" (one PDF file per printout), "lp" and "lp:QUEUE"
// (each printout a PDF job of the spooler), "lp-raw" and "lp-raw:QUEUE" (the bytes as they are,
// for an ESC/P printer). The clock names the files. Throws std::invalid_argument for a
// description it does not know.
std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& sink, PrinterClock clock);
// The same with a clock that stands at one time.
std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& sink, const DateTime& started);

// A printer that fails every write with the given DOS code, for trying out the error paths.
std::unique_ptr<PrinterDevice> MakeFailingPrinter(int dos_code);

// The DOS printer code for an errno of the host: a device or directory that is not there, or one
// that times out, is the printer not answering (24), a full disk is paper out (27), anything else a
// device fault (25).
int PrinterCodeForErrno(int error_number);

}  // namespace kelvorati
