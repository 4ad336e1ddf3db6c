// Completed plans as CSV files, written by the program while the plan is shown or printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/printing_run.h"
#include "support/run_command.h"

namespace kelvorati {
namespace {

using testing::RunCommand;
using testing::ScratchDirectory;
using Record = std::vector<std::string>;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Reads RFC 4180 text back: records end with CR LF, quoted fields may hold commas, doubled quotes
// and line breaks.
std::vector<Record> ParseCsv(const std::string& csv) {
  std::vector<Record> records;
  Record record;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      record.push_back(field);
      field.clear();
      records.push_back(record);
      record.clear();
      ++i;
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(field.empty() && record.empty()) << "the last record has no line end";
  return records;
}

// The plan's rows, its summary, and what the file says besides.
struct ParsedPlan {
  Record header;
  std::vector<Record> rows;
  std::vector<Record> summary;
};

ParsedPlan ReadPlan(const std::filesystem::path& file) {
  const std::vector<Record> records = ParseCsv(Slurp(file));
  ParsedPlan plan;
  if (records.empty()) return plan;
  plan.header = records[0];
  size_t i = 1;
  for (; i < records.size() && !records[i][0].empty(); ++i) plan.rows.push_back(records[i]);
  for (++i; i < records.size(); ++i) plan.summary.push_back(records[i]);
  for (const Record& record : records) EXPECT_EQ(record.size(), plan.header.size()) << file;
  return plan;
}

// The words of a printed line: the plan's figures as the paper shows them.
Record Words(const std::string& line) {
  Record words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Plan(char calculation, const char* destination, const std::vector<std::string>& fields) {
  std::string keys(1, calculation);
  keys += destination;
  for (size_t i = 0; i < fields.size(); ++i)
    keys += fields[i] + (i + 1 < fields.size() ? "{Enter}" : "{Esc}");
  // Enough keys for every page turn of a plan on the screen; the key loop ignores the rest.
  return keys + std::string(40, 'x');
}

void RunWithPlans(const std::string& keys, const std::string& printer = "text:druck.txt") {
  RunCommand({KELVORATI_BINARY, "--headless", "--keys", keys, "--clock", "1993-03-05 09:41:07", "--plans",
              "plaene", "--printer", printer});
}

TEST(PlanFiles, AnnuityPlanOnTheScreen) {
  ScratchDirectory dir;
  std::filesystem::create_directory("plaene");
  RunWithPlans(Plan('7', "b", {"120000", "8.15", "1", "1992"}));
  const ParsedPlan plan = ReadPlan("plaene/plan-7-19930305-094107.csv");
  EXPECT_EQ(plan.header,
            (Record{"JAHR", "HYPOTHEK", "ZINSEN", "TILGUNG", "ANNUITÄT", "MONATL.RATE", "RESTSCHULD"}));
  ASSERT_EQ(plan.rows.size(), 29u);
  EXPECT_EQ(plan.rows.front(),
            (Record{"1992", "120000.00", "9780.00", "1200.00", "10980.00", "915.00", "118800.00"}));
  EXPECT_EQ(plan.rows.back(),
            (Record{"2020", "2665.56", "217.24", "2665.56", "2882.80", "915.00", "217.24"}));
  EXPECT_EQ(plan.summary,
            (std::vector<Record>{{"LAUFZEIT BEGINN JAHR", "1992", "", "", "", "", ""},
                                 {"LAUFZEIT ENDE JAHR", "2020", "", "", "", "", ""},
                                 {"GEZAHLTE ZINSEN SUMME IN DM", "190322.76", "", "", "", "", ""}}));
  // The plan on the screen printed nothing.
  EXPECT_FALSE(std::filesystem::exists("druck.txt"));
}

// A printed plan: the file holds the very figures of the paper, row for row.
TEST(PlanFiles, EqualInstalmentPlanOnPaper) {
  ScratchDirectory dir;
  std::filesystem::create_directory("plaene");
  RunWithPlans(Plan('8', "j", {"40000", "8.25", "1", "1992"}));
  const ParsedPlan plan = ReadPlan("plaene/plan-8-19930305-094107.csv");
  std::vector<Record> printed;
  std::istringstream paper(Slurp("druck.txt"));
  for (std::string line; std::getline(paper, line);) {
    const Record words = Words(line);
    const bool year_row = words.size() == 7 && words[0].size() == 4 &&
                          words[0].find_first_not_of("0123456789") == std::string::npos;
    if (year_row) printed.push_back(words);
  }
  ASSERT_FALSE(plan.rows.empty());
  EXPECT_EQ(plan.rows, printed);
  EXPECT_EQ(plan.rows.back()[0], plan.summary[1][1]);
}

TEST(PlanFiles, NoFolderNoFiles) {
  ScratchDirectory dir;
  RunCommand({KELVORATI_BINARY, "--headless", "--keys", Plan('7', "b", {"120000", "8.15", "1", "1992"})});
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace kelvorati
