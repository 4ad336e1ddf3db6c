// A spooler that never takes its job, and a printout cut short: the program must neither hang on
// the one nor count the other as delivered.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "printing/sinks/sink_table.h"
#include "base/date_time.h"
#include "printing/printer_device.h"
#include "printing/printer_report.h"
#include "base/stop_signal.h"
#include "support/dos_failure.h"
#include "support/files.h"
#include "support/printing_run.h"

namespace kelvorati {
namespace {

using test_support::FailureOf;
using test_support::FileSizeLimit;
using test_support::ScratchDirectory;

PrinterClock Fixed() {
  return [] { return DateTime{}; };
}

// An lp that neither reads its input nor ends, as a print service that has stopped answering;
// it ignores the stop signals, so that only the program can end it.
class StuckSpooler {
 public:
  explicit StuckSpooler(const ScratchDirectory& dir, const char* limit_s) {
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directory(bin);
    dir.Write("bin/lp",
              "#!/bin/sh\ntrap '' INT TERM HUP\necho $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 60\n");
    chmod((bin / "lp").c_str(), 0755);
    pid_file_ = bin / "pid";
    saved_path_ = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + saved_path_).c_str(), 1);
    setenv("KELVORATI_SPOOLER_TIMEOUT", limit_s, 1);
  }
  ~StuckSpooler() {
    setenv("PATH", saved_path_.c_str(), 1);
    unsetenv("KELVORATI_SPOOLER_TIMEOUT");
  }
  // Whether the spooler's process is still there (not even as a zombie).
  bool Alive() const {
    const std::string pid = test_support::Slurp(pid_file_);
    return !pid.empty() && ::kill(std::stoi(pid), 0) == 0;
  }

 private:
  std::filesystem::path pid_file_;
  std::string saved_path_;
};

// The limit holds both where the spooler does not read (a job larger than the pipe holds) and
// where it does not end after its input ended; either way it is ended and reported as a printer
// that does not answer, and the printout is a failure, not a delivery.
TEST(StuckSpooler, IsEndedAfterTheTimeLimitAsAPrinterThatDoesNotAnswer) {
  for (size_t job_bytes : {size_t{10}, size_t{1} << 20}) {
    ScratchDirectory dir;
    StuckSpooler spooler(dir, "0.2");
    PrinterReport report;
    auto printer = ReportedPrinter(MakePrinterDevice("lp-raw", Fixed()), report);
    const DosError error = FailureOf([&] {
      printer->Write(std::string(job_bytes, 'x'));
      printer->Flush();
    });
    EXPECT_EQ(error.code(), 24) << job_bytes;
    EXPECT_EQ(std::string(error.what()), "the print spooler lp did not take the printout within 0.2 s");
    EXPECT_FALSE(spooler.Alive());
    printer.reset();
    EXPECT_EQ(report.Summary(),
              "kelvorati: printer failure: the print spooler lp did not take the printout within 0.2 s\n");
  }
}

// The terminal's handler only notes a stop signal; a wait for the spooler must see it and end
// the run at once instead of waiting out a limit that here is far away.
void NoteStop(int signal_number) {
  g_stop_signal = signal_number;
}

TEST(StuckSpooler, StopSignalWhileWaitingEndsTheRunAtOnce) {
  for (size_t job_bytes : {size_t{10}, size_t{1} << 20}) {
    ScratchDirectory dir;
    StuckSpooler spooler(dir, "600");
    struct sigaction action {
    }, previous{};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previous);
    PrinterReport report;
    auto printer = ReportedPrinter(MakePrinterDevice("lp-raw", Fixed()), report);
    const pthread_t waiting = pthread_self();
    std::thread stopper([waiting] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      pthread_kill(waiting, SIGTERM);
    });
    bool stopped = false;
    try {
      printer->Write(std::string(job_bytes, 'x'));
      printer->Flush();
    } catch (const StopSignal& stop) {
      stopped = stop.signal_number() == SIGTERM;
    }
    stopper.join();
    sigaction(SIGTERM, &previous, nullptr);
    g_stop_signal = 0;
    EXPECT_TRUE(stopped) << job_bytes;
    EXPECT_FALSE(spooler.Alive());
    // Ended with the run, the printout is not counted as delivered.
    printer.reset();
    EXPECT_EQ(
        report.Summary(),
        "kelvorati: printer failure: the print spooler lp: the printout was given up at the stop signal\n");
  }
}

// A text printout that the full disk cut short is a failure and an incomplete printout; the one
// after it, complete, is delivered.
TEST(PrinterReport, PrintoutCutShortIsIncompleteNotDelivered) {
  ScratchDirectory dir;
  PrinterReport report;
  auto printer = ReportedPrinter(MakePrinterDevice("text:druck.txt", Fixed()), report);
  printer->Write("Zeile 1\r\n");
  {
    const FileSizeLimit limit(12);
    EXPECT_EQ(FailureOf([&] { printer->Write("Zeile 2\r\n"); }).code(), 61);
    FailureOf([&] { printer->Flush(); });
  }
  printer->Write("Zweite\r\n");
  printer->Flush();
  const std::string file = (dir.path() / "druck.txt").string();
  EXPECT_EQ(report.Summary(), "kelvorati: printout went to " + file + "\n" +
                                  "kelvorati: incomplete printout went to " + file + "\n" +
                                  "kelvorati: printer failure: printout file druck.txt: File too large\n");
}

}  // namespace
}  // namespace kelvorati
