// Completed plans as CSV files a spreadsheet opens.
#include "platform/plan_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "platform/printer_sinks.h"

namespace kelvorati {
namespace {

constexpr std::string_view kRecordEnd = "\r\n";

void AppendField(std::string& csv, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    csv += field;
    return;
  }
  csv += '"';
  for (char c : field) {
    if (c == '"') csv += '"';
    csv += c;
  }
  csv += '"';
}

void AppendRecord(std::string& csv, const std::vector<std::string>& fields, size_t width) {
  for (size_t i = 0; i < width; ++i) {
    if (i > 0) csv += ',';
    if (i < fields.size()) AppendField(csv, fields[i]);
  }
  csv += kRecordEnd;
}

[[noreturn]] void Fail(int error_number, const std::filesystem::path& path) {
  RaisePrinterError(PrinterTarget::File, error_number, "plan file " + path.string());
}

}  // namespace

std::string PlanCsv(const PlanTable& table) {
  const size_t width = std::max<size_t>(table.columns.size(), 2);
  std::string csv;
  AppendRecord(csv, table.columns, width);
  for (const auto& row : table.rows) AppendRecord(csv, row, width);
  if (!table.summary.empty()) {
    AppendRecord(csv, {}, width);
    for (const auto& [label, value] : table.summary) AppendRecord(csv, {label, value}, width);
  }
  return csv;
}

std::filesystem::path WritePlanFile(const std::filesystem::path& dir, const PlanTable& table,
                                    const DateTime& now) {
  char stem[64];
  std::snprintf(stem, sizeof stem, "plan-%d-%04d%02d%02d-%02d%02d%02d", table.calculation, now.year,
                now.month, now.day, now.hour, now.minute, now.second);
  std::filesystem::path path;
  int fd = -1;
  for (int number = 1; fd < 0; ++number) {
    path = dir / (std::string(stem) + (number > 1 ? "-" + std::to_string(number) : "") + ".csv");
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0 && (errno != EEXIST || number >= 1000)) Fail(errno, path);
  }
  const std::string csv = PlanCsv(table);
  std::string_view rest = csv;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error_number = written < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(path.c_str());
      Fail(error_number, path);
    }
    rest.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0) {
    const int error_number = errno;
    ::unlink(path.c_str());
    Fail(error_number, path);
  }
  return path;
}

}  // namespace kelvorati
