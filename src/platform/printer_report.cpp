#include "platform/printer_report.h"

#include "platform/dos_error.h"

namespace kelvorati {
namespace {

class ReportingPrinter : public PrinterDevice {
 public:
  ReportingPrinter(std::unique_ptr<PrinterDevice> printer, PrinterReport& report)
      : printer_(std::move(printer)), report_(report) {}
  ~ReportingPrinter() override { FlushAtEnd(); }

  void Write(std::string_view bytes) override {
    try {
      printer_->Write(bytes);
    } catch (const DosError& error) {
      report_.Failed(error.what());
      throw;
    }
    if (!bytes.empty()) started_ = true;
  }

  void Flush() override {
    try {
      printer_->Flush();
    } catch (const DosError& error) {
      started_ = false;
      report_.Failed(error.what());
      throw;
    }
    if (started_) report_.Delivered(printer_->Destination());
    started_ = false;
  }

  std::string Destination() const override { return printer_->Destination(); }

 private:
  std::unique_ptr<PrinterDevice> printer_;
  PrinterReport& report_;
  bool started_ = false;  // bytes of the current printout were taken
};

}  // namespace

void PrinterReport::Count(Counted& entries, const std::string& text) {
  for (auto& entry : entries) {
    if (entry.first == text) {
      ++entry.second;
      return;
    }
  }
  entries.emplace_back(text, 1);
}

void PrinterReport::Delivered(const std::string& destination) {
  Count(deliveries_, destination);
}

void PrinterReport::Failed(const std::string& cause) {
  Count(failures_, cause);
}

std::string PrinterReport::Summary() const {
  std::string out;
  for (const auto& [destination, count] : deliveries_) {
    out += "kelvorati: " + (count == 1 ? std::string("printout") : std::to_string(count) + " printouts") +
           " went to " + destination + "\n";
  }
  for (const auto& [cause, count] : failures_) {
    out += "kelvorati: printer failure" +
           (count == 1 ? std::string() : " (" + std::to_string(count) + " times)") + ": " + cause + "\n";
  }
  return out;
}

std::unique_ptr<PrinterDevice> ReportedPrinter(std::unique_ptr<PrinterDevice> printer,
                                               PrinterReport& report) {
  return std::make_unique<ReportingPrinter>(std::move(printer), report);
}

}  // namespace kelvorati
