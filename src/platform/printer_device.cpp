#include "platform/printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/date_time.h"
#include "platform/dos_error.h"
#include "platform/printer_escp.h"
#include "platform/printer_sinks.h"

namespace kelvorati {
namespace {

[[noreturn]] void RaisePrinterError(int error_number, const std::string& what) {
  throw DosError(PrinterCodeForErrno(error_number), what + ": " + std::strerror(error_number));
}

// A file or device opened for appending at the first byte and written without buffering of our own,
// so what was sent is on disk even if the program is killed.
class AppendFile {
 public:
  explicit AppendFile(std::string path, bool create = true) : path_(std::move(path)), create_(create) {}
  ~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  void Write(std::string_view bytes) {
    if (fd_ < 0) {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | (create_ ? O_CREAT : 0), 0644);
      if (fd_ < 0) RaisePrinterError(errno, "printer " + path_);
    }
    while (!bytes.empty()) {
      ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        RaisePrinterError(errno, "printer " + path_);
      }
      // A device that takes nothing and reports no error is a printer that does not answer;
      // trying again would only spin.
      if (written == 0) RaisePrinterError(ETIMEDOUT, "printer " + path_);
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

 private:
  std::string path_;
  bool create_;
  int fd_ = -1;
};

// A printer that is unplugged has no device node; creating a plain file in its place would swallow
// the printout and keep the device from coming back, so device paths are only ever opened. The
// shared-memory directory under /dev holds ordinary files.
bool IsDevicePath(const std::string& path) {
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  return !ec && absolute.rfind("/dev/", 0) == 0 && absolute.rfind("/dev/shm/", 0) != 0;
}

class RawFilePrinter : public PrinterDevice {
 public:
  explicit RawFilePrinter(std::string path) : file_(path, !IsDevicePath(path)) {}
  void Write(std::string_view bytes) override {
    if (!bytes.empty()) file_.Write(bytes);
  }

 private:
  AppendFile file_;
};

class TextFilePrinter : public PrinterDevice {
 public:
  explicit TextFilePrinter(std::string path) : file_(std::move(path)) {}
  ~TextFilePrinter() override {
    try {
      Flush();
    } catch (const DosError&) {
      // Nothing can be reported any more when the program ends.
    }
  }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!created_) {
      file_.Write({});  // opens (creates) the file: the printout exists from its first byte on
      created_ = true;
    }
    line_ += decoder_.Feed(bytes);
    // Whole lines and pages go out at once; a started line waits for its end.
    size_t end = line_.find_last_of("\n\f");
    if (end == std::string::npos) return;
    std::string complete = line_.substr(0, end + 1);
    line_.erase(0, end + 1);
    file_.Write(complete);
  }

  void Flush() override {
    // A control sequence cut off at the end of one printout must not swallow the next one.
    decoder_ = EscpTextDecoder();
    if (line_.empty()) return;
    std::string rest = std::move(line_);
    line_.clear();
    file_.Write(rest);
  }

 private:
  AppendFile file_;
  EscpTextDecoder decoder_;
  std::string line_;
  bool created_ = false;
};

class FailingPrinter : public PrinterDevice {
 public:
  explicit FailingPrinter(int code) : code_(code) {}
  void Write(std::string_view) override { throw DosError(code_, "printer fault " + std::to_string(code_)); }

 private:
  int code_;
};

}  // namespace

int PrinterCodeForErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case ETIMEDOUT:
      return dos_codes::kDeviceTimeout;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return dos_codes::kOutOfPaper;
    default:
      return dos_codes::kDeviceFault;
  }
}

std::unique_ptr<PrinterDevice> MakeTextFilePrinter(std::string path) {
  return std::make_unique<TextFilePrinter>(std::move(path));
}

std::unique_ptr<PrinterDevice> MakeRawFilePrinter(std::string path) {
  return std::make_unique<RawFilePrinter>(std::move(path));
}

std::unique_ptr<PrinterDevice> MakeFailingPrinter(int dos_code) { return std::make_unique<FailingPrinter>(dos_code); }

std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& sink, PrinterClock clock) {
  const auto path_after = [&](std::string_view prefix) {
    std::string path = sink.substr(prefix.size());
    if (path.empty()) throw std::invalid_argument("printer \"" + sink + "\" needs a file name after the colon");
    return path;
  };
  const auto starts_with = [&](std::string_view prefix) { return sink.rfind(prefix, 0) == 0; };
  if (sink.empty()) {
    const DateTime started = clock();
    char name[64];
    std::snprintf(name, sizeof name, "druck-%04d%02d%02d-%02d%02d%02d.txt", started.year, started.month,
                  started.day, started.hour, started.minute, started.second);
    return MakeTextFilePrinter(name);
  }
  if (starts_with("text:")) return MakeTextFilePrinter(path_after("text:"));
  if (starts_with("raw:")) return MakeRawFilePrinter(path_after("raw:"));
  if (sink == "pdf") return MakePdfFilePrinter("", std::move(clock));
  if (starts_with("pdf:")) return MakePdfFilePrinter(path_after("pdf:"), std::move(clock));
  if (sink == "lp") return MakeSpoolerPrinter("", SpoolerJob::Pdf, std::move(clock));
  if (starts_with("lp:")) return MakeSpoolerPrinter(sink.substr(3), SpoolerJob::Pdf, std::move(clock));
  if (sink == "lp-raw") return MakeSpoolerPrinter("", SpoolerJob::Raw, std::move(clock));
  if (starts_with("lp-raw:")) return MakeSpoolerPrinter(sink.substr(7), SpoolerJob::Raw, std::move(clock));
  throw std::invalid_argument("unknown printer \"" + sink +
                              "\" (use text:PATH, raw:PATH, pdf, pdf:DIR, lp, lp:QUEUE, lp-raw or lp-raw:QUEUE)");
}

std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& sink, const DateTime& started) {
  return MakePrinterDevice(sink, [started] { return started; });
}

}  // namespace kelvorati
