#include "printing/printer_report.h"

#include "base/dos_error.h"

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

void PrinterReport::PlanWritten(const std::string& path) {
  Count(plans_, path);
}

void PrinterReport::PlanFailed(const std::string& cause) {
  Count(plan_failures_, cause);
}

namespace {

void AppendWent(std::string& out, const char* one, const char* many, const std::string& where, int count) {
  out += "kelvorati: " + (count == 1 ? std::string(one) : std::to_string(count) + " " + many) + " went to " +
         where + "\n";
}

void AppendFailure(std::string& out, const char* what, const std::string& cause, int count) {
  out += std::string("kelvorati: ") + what +
         (count == 1 ? std::string() : " (" + std::to_string(count) + " times)") + ": " + cause + "\n";
}

}  // namespace

std::string PrinterReport::Summary() const {
  std::string out;
  for (const auto& [where, count] : deliveries_) AppendWent(out, "printout", "printouts", where, count);
  for (const auto& [cause, count] : failures_) AppendFailure(out, "printer failure", cause, count);
  for (const auto& [path, count] : plans_) AppendWent(out, "plan", "plans", path, count);
  for (const auto& [cause, count] : plan_failures_) AppendFailure(out, "plan failure", cause, count);
  return out;
}

std::unique_ptr<PrinterDevice> ReportedPrinter(std::unique_ptr<PrinterDevice> printer,
                                               PrinterReport& report) {
  return std::make_unique<ReportingPrinter>(std::move(printer), report);
}

}  // namespace kelvorati
