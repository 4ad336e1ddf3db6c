#pragma once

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
  // The program leaves the printer alone for now (a key loop is reached); a spooler sink may
  // hand over what it holds.
  virtual void Flush() {}
};

// Builds the printer a sink description names: "" (a dated text file in the current directory),
// "text:PATH", "raw:PATH", "lp", "lp:QUEUE". The date and time name the default file.
std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& sink, const DateTime& started);

}  // namespace kelvorati
