#pragma once

#include <string>
#include <vector>

namespace kelvorati {

struct DateTime;
struct FinancingCase;
struct Program;

// The printed report of a financing case, dated `today`: its printer lines in CP437, each ending
// in carriage return and line feed, without control sequences or form feed. Fills in the two
// values only the report shows, ownFundsTotal and taxSavingTotal.
std::vector<std::string> FinancingReportLines(FinancingCase& c, const DateTime& today);

// Sends the report to the printer device. Printer faults are raised as DosError for the trap.
void PrintFinancingReport(Program& program, FinancingCase& c);

}  // namespace kelvorati
