#include "frontends/web/download_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "support/printing_run.h"

namespace kelvorati {
namespace {

using Download = std::pair<std::string, std::string>;

// Each printout is offered once it is complete, in the text the default printer writes, named
// after the time of its first byte; its file does not stay behind in the page's file system.
TEST(DownloadPrinter, EachCompletePrintoutIsOfferedAsItsTextAndLeavesNoFile) {
  test_support::ScratchDirectory dir;
  DateTime now{1993, 3, 5, 9, 41, 7};
  std::vector<Download> offered;
  auto printer = MakeDownloadPrinter([&] { return now; }, [&](const std::string& name, const std::string& text) {
    offered.emplace_back(name, text);
  });
  printer->Flush();
  EXPECT_TRUE(offered.empty()) << "a printout of no bytes is offered";

  printer->Write("\x1bN\x06Kopf\r\nRest \x84");
  now = DateTime{1993, 3, 5, 9, 50, 0};
  printer->Write("\f\x1b");  // the second printout must not start inside this sequence
  EXPECT_TRUE(offered.empty()) << "offered before the printout was complete";
  printer->Flush();
  EXPECT_EQ(printer->Destination(), "druck-19930305-094107.txt");
  printer->Write("Zwei\r\n");
  now = DateTime{1993, 3, 5, 10, 0, 0};
  printer.reset();  // the end of the run completes the last printout

  const std::vector<Download> expected = {{"druck-19930305-094107.txt", "Kopf\r\nRest ä\f"},
                                          {"druck-19930305-095000.txt", "Zwei\r\n"}};
  EXPECT_EQ(offered, expected);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace kelvorati
