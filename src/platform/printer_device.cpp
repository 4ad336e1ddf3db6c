/*
 * Builds the printer named by a sink description and does the writing for the text and raw file
 * printers. Their bytes end in a PrinterFile, which opens its path at the first write and turns a
 * failed open or write into a DosError, with a code that depends on whether the path is a device
 * or a file. The raw printer passes bytes straight on, while the text printer decodes them and
 * holds an unfinished line until its end or a Flush. WriteNewFile stands apart: it leaves a
 * complete new file or removes what it began.
 */
#include "platform/printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/date_time.h"
#include "platform/dos_error.h"
#include "platform/printer_escp.h"
#include "platform/printer_sinks.h"

namespace kelvorati {
namespace {

int FileErrorCode(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return dos_codes::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return dos_codes::kPermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    // Not every system defines EDQUOT, and an unknown case label would not compile. A used-up
    // quota counts as a full disk.
    case EDQUOT:
#endif
    case EFBIG:
      return dos_codes::kDiskFull;
    case EIO:
      return dos_codes::kDiskMediaError;
    default:  // EISDIR, ENAMETOOLONG, ELOOP, EINVAL, …: not a file the printout can go to
      return dos_codes::kPathFileAccessError;
  }
}

// The same errno can mean something else here than in FileErrorCode: ENOSPC is paper out instead
// of a full disk, and a missing path is a printer that does not answer.
int DeviceErrorCode(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case ETIMEDOUT:
    case EBUSY:
    case EAGAIN:
      return dos_codes::kDeviceTimeout;
    case ENOSPC:  // what the parallel and USB printer drivers report for paper out
      return dos_codes::kOutOfPaper;
    case EACCES:
    case EPERM:
    case EROFS:
      return dos_codes::kPermissionDenied;
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos_codes::kPathFileAccessError;
    default:
      return dos_codes::kDeviceFault;
  }
}

class RawFilePrinter : public PrinterDevice {
 public:
  explicit RawFilePrinter(std::string path) : file_(std::move(path)) {}
  void Write(std::string_view bytes) override {
    // PrinterFile opens its file even for an empty write, so without this test a write of nothing
    // would create the file.
    if (!bytes.empty()) file_.Write(bytes);
  }
  std::string Destination() const override { return file_.FullPath(); }
  bool KeepsCutPrintouts() const override { return true; }

 private:
  PrinterFile file_;
};

// The file is named when the first byte arrives (the default file carries that time in its name),
// so a run that never prints leaves nothing behind.
class TextFilePrinter : public PrinterDevice {
 public:
  // The path must not be empty: Write takes an empty path_ as the sign to call clock_, which this
  // constructor leaves unset. MakePrinterDevice refuses "text:" without a name for that reason.
  explicit TextFilePrinter(std::string path) : path_(std::move(path)) {}
  explicit TextFilePrinter(PrinterClock clock) : clock_(std::move(clock)) {}
  // The flush has to start here, because once the base destructor runs, a virtual call no longer
  // reaches this class's Flush.
  ~TextFilePrinter() override { FlushAtEnd(); }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!file_) {
      file_.emplace(path_.empty() ? DefaultPrintoutName(clock_()) : path_);
      file_->Write({});  // opens (creates) the file: the printout exists from its first byte on
    }
    line_ += decoder_.Feed(bytes);
    // Whole lines and pages go out at once; a started line waits for its end.
    size_t end = line_.find_last_of("\n\f");
    if (end == std::string::npos) return;
    std::string complete = line_.substr(0, end + 1);
    // Removed before the write, so text whose write throws is not sent again with the next bytes.
    line_.erase(0, end + 1);
    file_->Write(complete);
  }

  void Flush() override {
    // A control sequence cut off at the end of one printout must not swallow the next one.
    decoder_ = EscpTextDecoder();
    if (line_.empty()) return;
    std::string rest = std::move(line_);
    line_.clear();
    // line_ is filled only after Write has set file_, so a non-empty rest implies that file_
    // exists.
    file_->Write(rest);
  }

  std::string Destination() const override { return file_ ? file_->FullPath() : path_; }
  bool KeepsCutPrintouts() const override { return file_.has_value(); }

 private:
  std::string path_;  // empty: the dated default file
  PrinterClock clock_;
  std::optional<PrinterFile> file_;
  EscpTextDecoder decoder_;
  std::string line_;
};

class FailingPrinter : public PrinterDevice {
 public:
  explicit FailingPrinter(int code) : code_(code) {}
  void Write(std::string_view) override {
    throw DosError(code_, "the printer was made to fail with DOS error " + std::to_string(code_));
  }

 private:
  int code_;
};

}  // namespace

// For the spooler the errno plays no part: the result is the timeout code whatever the number.
int PrinterErrorCode(PrinterTarget target, int error_number) {
  switch (target) {
    case PrinterTarget::File: return FileErrorCode(error_number);
    case PrinterTarget::Device: return DeviceErrorCode(error_number);
    case PrinterTarget::Spooler: break;
  }
  return dos_codes::kDeviceTimeout;
}

// Never returns. Callers count on that, as the code after a failed open would otherwise go on with
// a negative descriptor.
void RaisePrinterError(PrinterTarget target, int error_number, const std::string& what) {
  throw DosError(PrinterErrorCode(target, error_number), what + ": " + std::strerror(error_number));
}

bool IsDevicePath(const std::string& path) {
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  // The test is on the normalised text only, and links are not followed. From /home, "../dev/lp0"
  // becomes "/dev/lp0" and is a device; /dev/shm is left out because it holds ordinary files.
  return !ec && absolute.rfind("/dev/", 0) == 0 && absolute.rfind("/dev/shm/", 0) != 0;
}

// target_ is worked out from path_, so path_ must be declared before it in the class.
PrinterFile::PrinterFile(std::string path)
    : path_(std::move(path)), target_(IsDevicePath(path_) ? PrinterTarget::Device : PrinterTarget::File) {}

PrinterFile::~PrinterFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string FullPath(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// The target argument picks the DOS code, while the member target_ picks the wording, so a file
// can fail with a device code.
void PrinterFile::Fail(PrinterTarget target, int error_number) const {
  RaisePrinterError(target, error_number, (target_ == PrinterTarget::Device ? "printer " : "printout file ") + path_);
}

void PrinterFile::Write(std::string_view bytes) {
  // A failed open leaves fd_ negative, so the next Write tries to open again.
  if (fd_ < 0) {
    // Only a file may be created; a missing device must fail instead of leaving a plain file under
    // /dev.
    const int create = target_ == PrinterTarget::File ? O_CREAT : 0;
    // O_APPEND keeps what the file already holds, O_CLOEXEC keeps the descriptor out of programs
    // started later, and O_NOCTTY stops a terminal device from becoming the controlling terminal.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | create, 0644);
    if (fd_ < 0) Fail(target_, errno);
  }
  // write may take only part of the bytes; the loop sends the rest.
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(target_, errno);
    }
    // A device that takes nothing and reports no error is a printer that does not answer;
    // trying again would only spin.
    if (written == 0) Fail(PrinterTarget::Device, ETIMEDOUT);
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// Fields are padded with zeros, so 9:05:07 gives "090507" and names sort by time. The extension
// comes without its dot.
std::string DefaultPrintoutName(const DateTime& first_byte, std::string_view extension) {
  char name[64];
  std::snprintf(name, sizeof name, "druck-%04d%02d%02d-%02d%02d%02d.", first_byte.year, first_byte.month,
                first_byte.day, first_byte.hour, first_byte.minute, first_byte.second);
  return name + std::string(extension);
}

std::filesystem::path WriteNewFile(const std::filesystem::path& dir, const std::string& stem,
                                   std::string_view extension, std::string_view bytes, const std::string& what) {
  std::filesystem::path path;
  // Takes path by reference, so the message names the last candidate tried.
  const auto fail = [&](int error_number) {
    RaisePrinterError(PrinterTarget::File, error_number, what + " " + path.string());
  };
  int fd = -1;
  for (int number = 1; fd < 0; ++number) {
    path = dir / (stem + (number > 1 ? "-" + std::to_string(number) : "") + "." + std::string(extension));
    // O_EXCL makes the check and the creation one step, so an existing file is never overwritten.
    // A taken "stem.pdf" leads to "stem-2.pdf", and so on up to "stem-1000.pdf", after which
    // EEXIST is reported.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0 && (errno != EEXIST || number >= 1000)) fail(errno);
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // Saved first, since close and unlink may change errno. A write of zero bytes sets no errno
      // and is reported as a full disk.
      const int error_number = written < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(path.c_str());
      fail(error_number);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  // Some file systems report a write error only at close, so the path is returned only after close
  // succeeds.
  if (::close(fd) != 0) {
    const int error_number = errno;
    ::unlink(path.c_str());
    fail(error_number);
  }
  return path;
}

std::unique_ptr<PrinterDevice> MakeTextFilePrinter(std::string path) {
  return std::make_unique<TextFilePrinter>(std::move(path));
}

std::unique_ptr<PrinterDevice> MakeDatedTextFilePrinter(PrinterClock clock) {
  return std::make_unique<TextFilePrinter>(std::move(clock));
}

std::unique_ptr<PrinterDevice> MakeRawFilePrinter(std::string path) {
  return std::make_unique<RawFilePrinter>(std::move(path));
}

std::unique_ptr<PrinterDevice> MakeFailingPrinter(int dos_code) { return std::make_unique<FailingPrinter>(dos_code); }

// Because of noexcept, an exception of another type leaving Flush would end the program.
void PrinterDevice::FlushAtEnd() noexcept {
  try {
    Flush();
  } catch (const DosError&) {
    // Nothing can be reported any more when the program ends.
  } catch (const EndOfInput&) {
    // A stop signal while the last printout was going out: the run ends without it.
  }
}

std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& sink, PrinterClock clock) {
  const auto path_after = [&](std::string_view prefix, std::string_view what = "a file name") {
    std::string path = sink.substr(prefix.size());
    if (path.empty()) {
      throw std::invalid_argument("printer \"" + sink + "\" needs " + std::string(what) + " after the colon");
    }
    return path;
  };
  const auto starts_with = [&](std::string_view prefix) { return sink.rfind(prefix, 0) == 0; };
  if (sink.empty()) return MakeDatedTextFilePrinter(std::move(clock));
  if (starts_with("text:")) return MakeTextFilePrinter(path_after("text:"));
  if (starts_with("raw:")) return MakeRawFilePrinter(path_after("raw:"));
  if (sink == "pdf") return MakePdfFilePrinter("", std::move(clock));
  if (starts_with("pdf:")) return MakePdfFilePrinter(path_after("pdf:", "a folder"), std::move(clock));
  if (sink == "lp") return MakeSpoolerPrinter("", SpoolerJob::Pdf, std::move(clock));
  // Unlike "pdf:", a bare "lp:" is accepted: the empty queue means the default printer.
  if (starts_with("lp:")) return MakeSpoolerPrinter(sink.substr(3), SpoolerJob::Pdf, std::move(clock));
  if (sink == "lp-raw") return MakeSpoolerPrinter("", SpoolerJob::Raw, std::move(clock));
  if (starts_with("lp-raw:")) return MakeSpoolerPrinter(sink.substr(7), SpoolerJob::Raw, std::move(clock));
  throw std::invalid_argument("unknown printer \"" + sink +
                              "\" (use text:PATH, raw:PATH, pdf, pdf:DIR, lp, lp:QUEUE, lp-raw or lp-raw:QUEUE)");
}

}  // namespace kelvorati
