#include "platform/printer_device.h"

#include <cstdio>

#include "platform/date_time.h"
#include "platform/dos_error.h"

namespace kelvorati {
namespace {

// Until the printer sinks are built: the raw bytes appended to one file.
class RawFilePrinter : public PrinterDevice {
 public:
  explicit RawFilePrinter(std::string path) : path_(std::move(path)) {}
  ~RawFilePrinter() override {
    if (file_) std::fclose(file_);
  }
  void Write(std::string_view bytes) override {
    if (!file_) file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) throw DosError(25, "printer file cannot be opened: " + path_);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace

std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& sink, const DateTime& started) {
  if (sink.rfind("raw:", 0) == 0) return std::make_unique<RawFilePrinter>(sink.substr(4));
  char name[64];
  std::snprintf(name, sizeof name, "druck-%04d%02d%02d-%02d%02d%02d.txt", started.year, started.month,
                started.day, started.hour, started.minute, started.second);
  return std::make_unique<RawFilePrinter>(name);
}

}  // namespace kelvorati
