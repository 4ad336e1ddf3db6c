// Completed plans as CSV files a spreadsheet opens.
#include "printing/plan_export.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "printing/printer_file.h"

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
  return WriteNewFile(dir, stem, "csv", PlanCsv(table), "plan file");
}

}  // namespace kelvorati
