// The lp sinks: each printout becomes one print job of the system's spooler, as PDF pages that any
// printer prints, or as the bytes themselves for a printer that understands ESC/P.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/printer_paper.h"
#include "platform/printer_pdf.h"
#include "platform/printer_sinks.h"

namespace kelvorati {
namespace {

class SpoolerPrinter : public PrinterDevice {
 public:
  SpoolerPrinter(std::string queue, SpoolerJob job, PrinterClock clock)
      : queue_(std::move(queue)), job_(job), clock_(std::move(clock)) {
    // A spooler that gives up early must not kill the program through a broken pipe; the
    // failed write reports it instead.
    signal(SIGPIPE, SIG_IGN);
  }
  ~SpoolerPrinter() override {
    try {
      Flush();
    } catch (const DosError&) {
      // The program is ending; there is no screen left to report on.
    }
  }

  // lp is started at the first byte, so a missing spooler shows as soon as printing starts.
  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (pid_ < 0) Start();
    if (job_ == SpoolerJob::Pdf) {
      paper_.Feed(bytes);
      return;
    }
    Send(bytes);
  }

  // The printout is complete: lp gets its end of input and is waited for.
  void Flush() override {
    if (pid_ < 0) return;
    if (job_ == SpoolerJob::Pdf) {
      std::string pdf;
      try {
        pdf = RenderPrintoutPdf(paper_.TakePages(), started_);
      } catch (...) {
        // lp must not print half a job: it is killed before it sees the end of its input.
        ::kill(pid_, SIGTERM);
        Finish();
        throw;
      }
      Send(pdf);
    }
    if (!Finish()) throw DosError(dos_codes::kDeviceTimeout, "lp did not take the printout");
  }

 private:
  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t written = ::write(pipe_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        const int error_number = errno;
        // The spooler went away: its exit status says why, a pipe error says nothing useful.
        Finish();
        throw DosError(error_number == EPIPE ? dos_codes::kDeviceTimeout : PrinterCodeForErrno(error_number),
                       "lp stopped taking the printout");
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  void Start() {
    started_ = clock_();
    std::vector<std::string> args = {"lp", "-s"};
    if (!queue_.empty()) {
      args.push_back("-d");
      args.push_back(queue_);
    }
    if (job_ == SpoolerJob::Pdf) {
      args.push_back("-t");
      args.push_back(PrintoutName(started_));
    } else {
      // Without it the spooler would take ESC/P bytes for plain text and print the control codes.
      args.push_back("-o");
      args.push_back("raw");
    }
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int data[2];
    int report[2];  // carries errno from the child if lp cannot be started
    if (::pipe2(data, O_CLOEXEC) != 0) throw DosError(PrinterCodeForErrno(errno), "no pipe for lp");
    if (::pipe2(report, O_CLOEXEC) != 0) {
      const int error_number = errno;
      ::close(data[0]);
      ::close(data[1]);
      throw DosError(PrinterCodeForErrno(error_number), "no pipe for lp");
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Only async-signal-safe calls from here on. lp talks to the user through its exit status:
      // its messages would land in the middle of the program's screen.
      ::dup2(data[0], STDIN_FILENO);
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
      }
      ::signal(SIGPIPE, SIG_DFL);
      ::execvp(argv[0], argv.data());
      const int error_number = errno;
      ssize_t ignored = ::write(report[1], &error_number, sizeof error_number);
      (void)ignored;
      ::_exit(127);
    }
    const int fork_error = errno;
    ::close(data[0]);
    ::close(report[1]);
    if (pid < 0) {
      ::close(data[1]);
      ::close(report[0]);
      throw DosError(PrinterCodeForErrno(fork_error), "lp cannot be started");
    }
    int child_error = 0;
    ssize_t got;
    do {
      got = ::read(report[0], &child_error, sizeof child_error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    pid_ = pid;
    pipe_ = data[1];
    if (got == static_cast<ssize_t>(sizeof child_error)) {
      Finish();
      // No lp on this system is a printer that is not there.
      throw DosError(PrinterCodeForErrno(child_error), std::string("lp cannot be started: ") + std::strerror(child_error));
    }
  }

  // Closes the pipe and waits for lp; true if it took the job.
  bool Finish() {
    if (pipe_ >= 0) ::close(pipe_);
    pipe_ = -1;
    int status = 0;
    pid_t done;
    do {
      done = ::waitpid(pid_, &status, 0);
    } while (done < 0 && errno == EINTR);
    pid_ = -1;
    return done >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::string queue_;
  SpoolerJob job_;
  PrinterClock clock_;
  PrinterPaper paper_;
  DateTime started_;
  pid_t pid_ = -1;
  int pipe_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDevice> MakeSpoolerPrinter(std::string queue, SpoolerJob job, PrinterClock clock) {
  return std::make_unique<SpoolerPrinter>(std::move(queue), job, std::move(clock));
}

}  // namespace kelvorati
