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
      // What was taken before stays where it went, cut short: not a printout that was delivered.
      if (!cut_) report_.Failed(error.what());
      cut_ = cut_ || started_;
      started_ = false;
      throw;
    } catch (const EndOfInput&) {
      GivenUp();
      throw;
    }
    if (!bytes.empty() && !cut_) started_ = true;
  }

  void Flush() override {
    const bool cut = cut_;
    cut_ = false;
    try {
      printer_->Flush();
    } catch (const DosError& error) {
      // The end of a printout that failed already fails for the same reason, said once.
      if (!cut) report_.Failed(error.what());
      if (cut && printer_->KeepsCutPrintouts()) report_.Incomplete(printer_->Destination());
      started_ = false;
      throw;
    } catch (const EndOfInput&) {
      GivenUp();
      throw;
    }
    if (cut && printer_->KeepsCutPrintouts()) {
      report_.Incomplete(printer_->Destination());
    } else if (started_) {
      report_.Delivered(printer_->Destination());
    }
    started_ = false;
  }

  std::string Destination() const override { return printer_->Destination(); }
  bool KeepsCutPrintouts() const override { return printer_->KeepsCutPrintouts(); }

 private:
  // A stop signal came while the printer was still taking the printout: the spooler was ended
  // before it made a job of it, and the user reads that at the end rather than nothing.
  void GivenUp() {
    report_.Failed(printer_->Destination() + ": the printout was given up at the stop signal");
    started_ = false;
    cut_ = false;
  }

  std::unique_ptr<PrinterDevice> printer_;
  PrinterReport& report_;
  bool started_ = false;  // bytes of the current printout were taken
  bool cut_ = false;      // the current printout failed part of the way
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

void PrinterReport::Incomplete(const std::string& destination) {
  Count(incomplete_, destination);
}

void PrinterReport::Failed(const std::string& cause) {
  Count(failures_, cause);
}

void PrinterReport::PlanWritten(const std::string& path) {
  Count(plans_, path);
}

void PrinterReport::FileMissing(const std::string& notice) {
  for (const std::string& known : missing_) {
    if (known == notice) return;
  }
  missing_.push_back(notice);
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
  for (const auto& [where, count] : incomplete_) {
    AppendWent(out, "incomplete printout", "incomplete printouts", where, count);
  }
  for (const auto& [cause, count] : failures_) AppendFailure(out, "printer failure", cause, count);
  for (const auto& [path, count] : plans_) AppendWent(out, "plan", "plans", path, count);
  for (const auto& [cause, count] : plan_failures_) AppendFailure(out, "plan failure", cause, count);
  for (const std::string& notice : missing_) out += "kelvorati: " + notice + "\n";
  return out;
}

std::unique_ptr<PrinterDevice> ReportedPrinter(std::unique_ptr<PrinterDevice> printer,
                                               PrinterReport& report) {
  return std::make_unique<ReportingPrinter>(std::move(printer), report);
}

}  // namespace kelvorati
