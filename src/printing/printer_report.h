#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printing/printer_device.h"

namespace kelvorati {

// What became of the printouts and the plan files of one run: where each went and every failure
// with its cause. The screen shows a failure only as the trap's one-line message; this is what the
// user reads when the program has ended, to find a printout or plan file or to see why one failed.
class PrinterReport {
 public:
  void Delivered(const std::string& destination);
  // A printout a failure cut short, whose first part stays where it went (a file).
  void Incomplete(const std::string& destination);
  void Failed(const std::string& cause);
  void PlanWritten(const std::string& path);
  void PlanFailed(const std::string& cause);
  // A data file the run needed and did not find, with what its absence cost, said once.
  void FileMissing(const std::string& notice);
  bool Empty() const {
    return deliveries_.empty() && incomplete_.empty() && failures_.empty() && missing_.empty() &&
           plans_.empty() && plan_failures_.empty();
  }
  // Lines for standard error, each starting "kelvorati: "; the same destination or cause is
  // named once, with how often it came up.
  std::string Summary() const;
  // Called with the line of each entry as it is made (without "kelvorati: "), for a front end
  // that shows it while the program runs.
  void SetListener(std::function<void(const std::string& line)> listener) { listener_ = std::move(listener); }

 private:
  using Counted = std::vector<std::pair<std::string, int>>;
  static void Count(Counted& entries, const std::string& text);

  Counted deliveries_;
  Counted incomplete_;
  Counted failures_;
  Counted plans_;
  Counted plan_failures_;
  std::function<void(const std::string&)> listener_;
  std::vector<std::string> missing_;
};

// The printer with everything it does entered in the report: a printout counts as delivered when
// it is complete (Flush, or the end of the run) and some of it was taken, as incomplete when a
// failure cut it short and its first part stays in a file; every DosError it raises counts as a
// failure and is passed on unchanged. The report must outlive the printer.
std::unique_ptr<PrinterDevice> ReportedPrinter(std::unique_ptr<PrinterDevice> printer, PrinterReport& report);

}  // namespace kelvorati
