#include "calculations/purchase/financing_report.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "finance/financing_case.h"
#include "calculations/purchase/financing_keys.h"
#include "base/cp437.h"
#include "base/date_time.h"
#include "shell/error_trap.h"
#include "support/printing_run.h"

namespace kelvorati {
namespace {

using test_support::kFullCase;
using test_support::PrintingRun;

// The printer's lines as UTF-8 without their carriage return and line feed; every line must
// have both.
std::vector<std::string> PrintedLines(const std::string& cp437_bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = cp437_bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(cp437::ToUtf8(cp437_bytes.substr(start, end - start)));
  }
  EXPECT_EQ(start, cp437_bytes.size()) << "the report ends with a line end";
  return lines;
}

std::vector<std::string> FixtureLines(const std::string& name) {
  std::ifstream file(std::string(KELVORATI_SOURCE_DIR) + "/tests/calculations/purchase/" + name);
  EXPECT_TRUE(file) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(FinancingReport, FullCaseAsPrinted) {
  PrintingRun run(kFullCase + "d");
  const std::vector<std::string> printed = PrintedLines(run.printer->bytes);
  const std::vector<std::string> expected = FixtureLines("financing_report.txt");
  ASSERT_EQ(printed.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(printed[k], expected[k]) << "line " << k + 1;
  EXPECT_EQ(run.printer->bytes.find_first_of("\x1b\f"), std::string::npos)
      << "no control sequences, no form feed";
  EXPECT_EQ(run.printer->flushes, 1);
}

TEST(FinancingReport, PrintsAgainAndAgainAndTheKeysStillWork) {
  PrintingRun once(kFullCase + "d");
  PrintingRun thrice(kFullCase + "dDd");
  EXPECT_EQ(thrice.printer->bytes, once.printer->bytes + once.printer->bytes + once.printer->bytes);
  PrintingRun then_menu(kFullCase + "dm");
  EXPECT_EQ(then_menu.Row(15, 4, 37), "*<4> FINANZIERUNGSBERECHNUNG      ");
}

TEST(FinancingReport, AllValuesZero) {
  FinancingCase c;
  std::string bytes;
  for (const std::string& line : FinancingReportLines(c, DateTime{1993, 3, 5, 9, 41, 7})) bytes += line;
  const std::vector<std::string> lines = PrintedLines(bytes);
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[0], "05.03.1993");
  EXPECT_EQ(lines[3], " Kunde :      ");
  // Every amount is " 0 " (the only other digits are the date's and the label's "50%"); the three
  // masked values are a bare 0 ending in columns 68, 69 and 69.
  for (size_t k = 1; k < lines.size(); ++k) {
    std::string line = lines[k];
    if (size_t label = line.find("v.50%"); label != std::string::npos) line.erase(label, 5);
    for (size_t at = line.find_first_of("0123456789"); at != std::string::npos;
         at = line.find_first_of("0123456789", at + 1)) {
      const bool masked = k == 56 || k == 60 || k == 62;
      EXPECT_EQ(line.substr(at - 1, masked ? 2 : 3), masked ? " 0" : " 0 ")
          << "line " << k + 1 << ": " << line;
    }
  }
  EXPECT_EQ(lines[56], std::string(67, ' ') + "0");
  EXPECT_EQ(lines[60], std::string(68, ' ') + "0");
  EXPECT_EQ(lines[62], std::string(68, ' ') + "0");
}

TEST(FinancingReport, TaxSavingIsTheDeductionsAndTheChildAllowanceWhateverTheIncome) {
  for (float income : {0.0f, 80000.0f}) {
    FinancingCase c;
    c.incomeOld = income;
    c.priceDeduction = 12000;
    c.landDeduction = 2000;
    c.debtInterest = 1000;
    c.childTotal = 2000;
    const std::vector<std::string> lines = FinancingReportLines(c, DateTime{1993, 3, 5, 9, 41, 7});
    EXPECT_EQ(lines[54], " Ges.Steuerersparnis  :" + std::string(23, ' ') + " 17000 \r\n") << income;
    EXPECT_EQ(c.taxSavingTotal, 17000) << income;
  }
}

TEST(FinancingReport, PrinterFaultsReachTheTrap) {
  // Not ready: the message stays in row 23, the keys go on working, and a second D prints it all.
  PrintingRun not_ready(kFullCase + "dd", {dos_codes::kDeviceTimeout});
  const std::string message = cp437::ToUtf8(std::string(IoErrorMessage(dos_codes::kDeviceTimeout)));
  EXPECT_EQ(not_ready.Row(23, 2, 1 + static_cast<int>(cp437::FromUtf8(message).size())), message);
  EXPECT_EQ(PrintedLines(not_ready.printer->bytes), FixtureLines("financing_report.txt"));
  // Paper running out in the middle: what was printed is a printout of its own, so the next D
  // starts a new one instead of going on inside the torn one.
  std::deque<int> after_twenty_lines(20, 0);
  after_twenty_lines.push_back(dos_codes::kOutOfPaper);
  PrintingRun torn(kFullCase + "d", after_twenty_lines);
  const std::vector<std::string> full = FixtureLines("financing_report.txt");
  EXPECT_EQ(PrintedLines(torn.printer->bytes), std::vector<std::string>(full.begin(), full.begin() + 20));
  EXPECT_EQ(torn.printer->flushes, 1);
  PrintingRun torn_then_whole(kFullCase + "dd", after_twenty_lines);
  EXPECT_EQ(torn_then_whole.printer->flushes, 2);
  // A device fault restarts the program at its menu after a key.
  PrintingRun fault(kFullCase + "dx", {dos_codes::kDeviceFault});
  EXPECT_EQ(fault.Row(15, 4, 37), "*<4> FINANZIERUNGSBERECHNUNG      ");
}

}  // namespace
}  // namespace kelvorati
