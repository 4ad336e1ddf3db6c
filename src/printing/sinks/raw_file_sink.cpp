// "raw:PATH": the bytes exactly as the program sends them, for a file or a printer's device node.
#include "printing/printer_file.h"

namespace kelvorati {
namespace {

class RawFilePrinter : public PrinterDevice {
 public:
  explicit RawFilePrinter(std::string path) : file_(std::move(path)) {}
  void Write(std::string_view bytes) override {
    if (!bytes.empty()) file_.Write(bytes);
  }
  std::string Destination() const override { return file_.FullPath(); }
  bool KeepsCutPrintouts() const override { return true; }

 private:
  PrinterFile file_;
};

}  // namespace

std::unique_ptr<PrinterDevice> MakeRawFileSink(std::string path, PrinterClock) {
  return std::make_unique<RawFilePrinter>(std::move(path));
}

}  // namespace kelvorati
