#include "printing/printer_report.h"

#include "base/dos_error.h"
#include "base/message_catalogue.h"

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
    report_.Failed(Fill(Tr("%1: the printout was given up at the stop signal"), {printer_->Destination()}));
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

namespace {

enum class Entry { Printout, IncompletePrintout, PrinterFailure, Plan, PlanFailure };

// One line in the user's language; the count picks the plural as the language has it.
std::string Line(Entry entry, const std::string& text, int count) {
  const std::string times = std::to_string(count);
  switch (entry) {
    case Entry::Printout:
      return count == 1
                 ? Fill(Tr("printout went to %1"), {text})
                 : Fill(TrN("%2 printout went to %1", "%2 printouts went to %1", count), {text, times});
    case Entry::IncompletePrintout:
      return count == 1 ? Fill(Tr("incomplete printout went to %1"), {text})
                        : Fill(TrN("%2 incomplete printout went to %1", "%2 incomplete printouts went to %1", count),
                               {text, times});
    case Entry::PrinterFailure:
      return count == 1 ? Fill(Tr("printer failure: %1"), {text})
                        : Fill(TrN("printer failure (%2 time): %1", "printer failure (%2 times): %1", count),
                               {text, times});
    case Entry::Plan:
      return count == 1 ? Fill(Tr("plan went to %1"), {text})
                        : Fill(TrN("%2 plan went to %1", "%2 plans went to %1", count), {text, times});
    case Entry::PlanFailure:
      return count == 1 ? Fill(Tr("plan failure: %1"), {text})
                        : Fill(TrN("plan failure (%2 time): %1", "plan failure (%2 times): %1", count),
                               {text, times});
  }
  return text;
}

}  // namespace

void PrinterReport::Delivered(const std::string& destination) {
  Count(deliveries_, destination);
  if (listener_) listener_(Line(Entry::Printout, destination, 1));
}

void PrinterReport::Failed(const std::string& cause) {
  Count(failures_, cause);
  if (listener_) listener_(Line(Entry::PrinterFailure, cause, 1));
}

void PrinterReport::Incomplete(const std::string& destination) {
  Count(incomplete_, destination);
  if (listener_) listener_(Line(Entry::IncompletePrintout, destination, 1));
}

void PrinterReport::FileMissing(const std::string& notice) {
  for (const std::string& known : missing_) {
    if (known == notice) return;
  }
  missing_.push_back(notice);
}

void PrinterReport::PlanWritten(const std::string& path) {
  Count(plans_, path);
  if (listener_) listener_(Line(Entry::Plan, path, 1));
}

void PrinterReport::PlanFailed(const std::string& cause) {
  Count(plan_failures_, cause);
  if (listener_) listener_(Line(Entry::PlanFailure, cause, 1));
}

std::string PrinterReport::Summary() const {
  std::string out;
  const auto append = [&](Entry entry, const Counted& entries) {
    for (const auto& [text, count] : entries) out += "kelvorati: " + Line(entry, text, count) + "\n";
  };
  append(Entry::Printout, deliveries_);
  append(Entry::IncompletePrintout, incomplete_);
  append(Entry::PrinterFailure, failures_);
  append(Entry::Plan, plans_);
  append(Entry::PlanFailure, plan_failures_);
  for (const std::string& notice : missing_) out += "kelvorati: " + notice + "\n";
  return out;
}

std::unique_ptr<PrinterDevice> ReportedPrinter(std::unique_ptr<PrinterDevice> printer,
                                               PrinterReport& report) {
  return std::make_unique<ReportingPrinter>(std::move(printer), report);
}

}  // namespace kelvorati
