#include "printing/printer_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/date_time.h"
#include "base/dos_error.h"
#include "base/message_catalogue.h"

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

}  // namespace

int PrinterErrorCode(PrinterTarget target, int error_number) {
  switch (target) {
    case PrinterTarget::File:
      return FileErrorCode(error_number);
    case PrinterTarget::Device:
      return DeviceErrorCode(error_number);
    case PrinterTarget::Spooler:
      break;
  }
  return dos_codes::kDeviceTimeout;
}

void RaisePrinterError(PrinterTarget target, int error_number, const std::string& what) {
  throw DosError(PrinterErrorCode(target, error_number), what + ": " + std::strerror(error_number));
}

bool IsDevicePath(const std::string& path) {
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  return !ec && absolute.rfind("/dev/", 0) == 0 && absolute.rfind("/dev/shm/", 0) != 0;
}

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

void PrinterFile::Fail(PrinterTarget target, int error_number) const {
  RaisePrinterError(target, error_number,
                    Fill(target_ == PrinterTarget::Device ? Tr("printer %1") : Tr("printout file %1"), {path_}));
}

void PrinterFile::Write(std::string_view bytes) {
  if (fd_ < 0) {
    const int create = target_ == PrinterTarget::File ? O_CREAT : 0;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | create, 0644);
    if (fd_ < 0) Fail(target_, errno);
  }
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

std::string DefaultPrintoutName(const DateTime& first_byte, std::string_view extension) {
  char name[64];
  std::snprintf(name, sizeof name, "druck-%04d%02d%02d-%02d%02d%02d.", first_byte.year, first_byte.month,
                first_byte.day, first_byte.hour, first_byte.minute, first_byte.second);
  return name + std::string(extension);
}

std::filesystem::path WriteNewFile(const std::filesystem::path& dir, const std::string& stem,
                                   std::string_view extension, std::string_view bytes,
                                   const std::string& what) {
  std::filesystem::path path;
  const auto fail = [&](int error_number) {
    RaisePrinterError(PrinterTarget::File, error_number, what + " " + path.string());
  };
  int fd = -1;
  for (int number = 1; fd < 0; ++number) {
    path = dir / (stem + (number > 1 ? "-" + std::to_string(number) : "") + "." + std::string(extension));
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0 && (errno != EEXIST || number >= 1000)) fail(errno);
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error_number = written < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(path.c_str());
      fail(error_number);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0) {
    const int error_number = errno;
    ::unlink(path.c_str());
    fail(error_number);
  }
  return path;
}

}  // namespace kelvorati
