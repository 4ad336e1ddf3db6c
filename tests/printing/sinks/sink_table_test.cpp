#include "printing/sinks/sink_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/date_time.h"
#include "support/printing_run.h"

namespace kelvorati {
namespace {

PrinterClock AnyTime() {
  return [] { return DateTime{1993, 3, 5, 9, 41, 7}; };
}

std::string RefusalOf(const std::string& description) {
  try {
    MakePrinterDevice(description, AnyTime());
  } catch (const std::invalid_argument& refusal) {
    return refusal.what();
  }
  return "";
}

// Every row of the table is reached by its name, with the argument its row asks for; a name no row
// has is refused with every form the table knows, so a new row shows in the message by itself.
TEST(PrinterSinkTable, EveryRowIsMadeFromItsDescriptionAndTheRefusalNamesThemAll) {
  test_support::ScratchDirectory dir;
  const std::string refusal = RefusalOf("drucker");
  for (const PrinterSink& sink : PrinterSinks()) {
    const std::string name(sink.name);
    const std::string with_argument = name + ":" + (sink.name == "pdf" ? "." : "x");
    EXPECT_NE(MakePrinterDevice(with_argument, AnyTime()), nullptr) << with_argument;
    EXPECT_NE(refusal.find(name + ":" + sink.placeholder), std::string::npos) << refusal;
    if (sink.argument == PrinterSink::Argument::Required) {
      EXPECT_NE(RefusalOf(name), "") << name << " alone needs its argument";
      EXPECT_NE(RefusalOf(name + ":").find("after the colon"), std::string::npos) << name;
    } else {
      EXPECT_NE(MakePrinterDevice(name, AnyTime()), nullptr) << name;
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a printer is made, not printed to";
}

}  // namespace
}  // namespace kelvorati
