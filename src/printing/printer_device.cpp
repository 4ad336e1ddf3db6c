#include "printing/printer_device.h"

#include <string>

#include "base/dos_error.h"

namespace kelvorati {
namespace {

class FailingPrinter : public PrinterDevice {
 public:
  explicit FailingPrinter(int code) : code_(code) {}
  void Write(std::string_view) override {
    throw DosError(code_, "the printer was made to fail with DOS error " + std::to_string(code_));
  }

 private:
  int code_;
};

// What a machine prints to before a printer has been set up: nothing takes the bytes, as a
// printer that is not switched on.
class NoPrinter : public PrinterDevice {
 public:
  void Write(std::string_view) override {
    throw DosError(dos_codes::kDeviceTimeout, "no printer has been set up");
  }
};

}  // namespace

std::unique_ptr<PrinterDevice> MakeFailingPrinter(int dos_code) { return std::make_unique<FailingPrinter>(dos_code); }

std::unique_ptr<PrinterDevice> MakeNoPrinter() { return std::make_unique<NoPrinter>(); }

void PrinterDevice::FlushAtEnd() noexcept {
  try {
    Flush();
  } catch (const DosError&) {
    // Nothing can be reported any more when the program ends.
  } catch (const EndOfInput&) {
    // A stop signal while the last printout was going out: the run ends without it.
  }
}

}  // namespace kelvorati
