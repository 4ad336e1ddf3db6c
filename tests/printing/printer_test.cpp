#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "printing/sinks/sink_table.h"
#include "base/date_time.h"
#include "base/dos_error.h"
#include "printing/printer_device.h"
#include "printing/printer_escp.h"
#include "printing/printer_report.h"
#include "printing/printer_file.h"
#include "support/dos_failure.h"
#include "support/files.h"
#include "support/printing_run.h"

namespace kelvorati {
namespace {

using test_support::FailureOf;
using test_support::FileSizeLimit;
using test_support::ScratchDirectory;
using test_support::Slurp;

std::string Bytes(const char* data, size_t size) { return std::string(data, size); }

PrinterClock At(DateTime when) {
  return [when] { return when; };
}

TEST(EscpTextDecoder, PrintedTextOfByteSequences) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"Zeile\r\n", "Zeile\r\n"},
      {"a\fb", "a\fb"},
      {"\tT", "\tT"},
      {"\x84\x94\x81\xe1\x8e\xc4\xfd", "äöüßÄ─²"},
      {Bytes("\x1bN\x06\r\n\x1b" "c\x00\r\n", 10), "\r\n\r\n"},
      {"\x1bO\r\n\f", "\r\n\f"},
      {"\x1bNA\x1b" "cB\x1bOx", "x"},
      {"\x1b@\x1b" "Efett\x1b" "F \x1b-\x01unter\x1b-\x00", "fett unter"},
      {"\x0e\x0f\x12\x14\x18\x07\x08\x0b\x7f" "x", "x"},
      {Bytes("\x1bK\x03\x00" "abcX", 8), "X"},
      {Bytes("\x1b*\x21\x02\x00" "123456X", 12), "X"},
      {Bytes("\x1b(C\x02\x00\x10\x0eX", 8), "X"},
      {Bytes("\x1b" "D\x08\x10\x18\x00X", 7), "X"},
      {Bytes("\x1b" "C\x00\x0bX", 5), "X"},
      {"\x1b" "C\x42X", "X"},
      // Compressed raster: one band of 16 dots is two bytes, here one repeated byte.
      {Bytes("\x1b.\x01\x14\x14\x01\x10\x00\xff\xaaX", 11), "X"},
      {Bytes("\x1b.\x01\x14\x14\x01\x10\x00\x01\xaa\xbbX", 12), "X"},
      // One user-defined character of two columns.
      {Bytes("\x1b&\x00" "AA\x00\x02\x00" "123456X", 15), "X"},
      // Cut off at the end: the started sequence swallows nothing that is not there.
      {Bytes("x\x1bK\x05\x00" "ab", 7), "x"},
      {"x\x1b", "x"},
  };
  for (const Case& c : cases) {
    EscpTextDecoder whole;
    EXPECT_EQ(whole.Feed(c.bytes), c.text) << ::testing::PrintToString(c.bytes);
    // Written byte by byte, a sequence split across writes comes out the same.
    EscpTextDecoder split;
    std::string text;
    for (char b : c.bytes) text += split.Feed(std::string(1, b));
    EXPECT_EQ(text, c.text) << ::testing::PrintToString(c.bytes);
  }
}

// Whatever the bytes, the decoder never reads past them, and how they are split over writes does
// not change the text: a printout goes to the printer in pieces of any size.
TEST(EscpTextDecoder, SplittingTheStreamNeverChangesTheText) {
  std::mt19937 random(1993);
  const char interesting[] = {'\x1b', '\x00', '\x01', '\xff', '\x80', '.', '*', '(', 'K', '&', 'D', 'C', 'N', 'a', '\r', '\n'};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int size = static_cast<int>(random() % 64);
    for (int i = 0; i < size; ++i) {
      bytes += random() % 2 ? interesting[random() % sizeof interesting] : static_cast<char>(random() % 256);
    }
    EscpTextDecoder whole;
    const std::string expected = whole.Feed(bytes);
    EscpTextDecoder pieces;
    std::string text;
    for (size_t at = 0; at < bytes.size();) {
      const size_t length = std::min(bytes.size() - at, static_cast<size_t>(random() % 5));
      text += pieces.Feed(std::string_view(bytes).substr(at, length));
      at += length;
    }
    ASSERT_EQ(text, expected) << ::testing::PrintToString(bytes);
  }
}

// What a failure of the host means depends on where the printout goes: a missing node under /dev
// is a printer that is not switched on, a missing folder on the way to a file a wrong path.
TEST(PrinterDevice, HostFailuresMapToTheCodeThatSaysWhatHappened) {
  struct Case {
    int error_number;
    int file;
    int device;
  };
  const Case cases[] = {{ENOENT, 76, 24},  {ENOTDIR, 76, 24}, {ENXIO, 75, 24},  {ENODEV, 75, 24},
                        {ETIMEDOUT, 75, 24}, {EBUSY, 75, 24}, {EACCES, 70, 70},  {EPERM, 70, 70},
                        {EROFS, 70, 70},   {ENOSPC, 61, 27},  {EDQUOT, 61, 25},  {EFBIG, 61, 25},
                        {EISDIR, 75, 75},  {ENAMETOOLONG, 75, 75}, {EIO, 72, 25}, {EINVAL, 75, 25}};
  for (const Case& c : cases) {
    EXPECT_EQ(PrinterErrorCode(PrinterTarget::File, c.error_number), c.file) << c.error_number;
    EXPECT_EQ(PrinterErrorCode(PrinterTarget::Device, c.error_number), c.device) << c.error_number;
    EXPECT_EQ(PrinterErrorCode(PrinterTarget::Spooler, c.error_number), 24) << c.error_number;
  }
}

// Real failures of the file and device sinks: the code for the screen, and the path and the
// system's own words for the report at the end.
TEST(PrinterDevice, FailuresOfFilesAndDevicesNameThePathAndTheCause) {
  ScratchDirectory dir;
  std::filesystem::create_directory("ordner");
  struct Case {
    std::string sink;
    int code;
    std::string what;
  };
  std::vector<Case> cases = {
      {"text:kein/verzeichnis.txt", 76, "printout file kein/verzeichnis.txt: No such file or directory"},
      {"text:ordner", 75, "printout file ordner: Is a directory"},
      {"raw:ordner", 75, "printout file ordner: Is a directory"},
      {"text:" + std::string(300, 'x'), 75, "printout file " + std::string(300, 'x') + ": File name too long"},
      {"raw:/dev/full", 27, "printer /dev/full: No space left on device"},
      // An unplugged device is not there; no plain file may take its place.
      {"raw:/dev/kelvorati-test-lp0", 24, "printer /dev/kelvorati-test-lp0: No such file or directory"},
      {"text:/dev/kelvorati-test-lp0", 24, "printer /dev/kelvorati-test-lp0: No such file or directory"},
  };
  // Not even root may create files in sysfs: a folder that cannot be written to.
  if (std::filesystem::is_directory("/sys/kernel")) {
    cases.push_back({"text:/sys/kernel/druck.txt", 70, "printout file /sys/kernel/druck.txt: Permission denied"});
  }
  for (const Case& c : cases) {
    const DosError error = FailureOf([&] { MakePrinterDevice(c.sink, At(DateTime{}))->Write("x\r\n"); });
    EXPECT_EQ(error.code(), c.code) << c.sink;
    EXPECT_EQ(std::string(error.what()), c.what) << c.sink;
  }
  EXPECT_FALSE(std::filesystem::exists("/dev/kelvorati-test-lp0"));
  if (std::filesystem::is_directory("/dev/shm")) {
    const std::filesystem::path shared = "/dev/shm/kelvorati-test-" + std::to_string(getpid()) + ".prn";
    EXPECT_EQ(FailureOf([&] { MakePrinterDevice("raw:" + shared.string(), At(DateTime{}))->Write("x"); }).code(), 0);
    EXPECT_TRUE(std::filesystem::exists(shared));
    std::filesystem::remove(shared);
  }
  EXPECT_THROW(MakePrinterDevice("drucker", At(DateTime{})), std::invalid_argument);
  EXPECT_THROW(MakePrinterDevice("text:", At(DateTime{})), std::invalid_argument);
}

// A disk that fills up while a printout is being written: the file-size limit stands in for it.
TEST(PrinterDevice, DiskFullWhileWritingIsCode61) {
  ScratchDirectory dir;
  auto printer = MakePrinterDevice("raw:voll.prn", At(DateTime{}));
  const DosError error = [&] {
    const FileSizeLimit limit(8);
    return FailureOf([&] { printer->Write(std::string(64, 'x')); });
  }();
  EXPECT_EQ(error.code(), 61);
  EXPECT_EQ(std::string(error.what()), "printout file voll.prn: File too large");
}

// The default file lies in the current directory; one that has been removed is a wrong path.
TEST(PrinterDevice, DefaultFileInAFolderThatIsGoneIsCode76) {
  ScratchDirectory dir;
  std::filesystem::create_directory("weg");
  std::filesystem::current_path("weg");
  std::filesystem::remove(dir.path() / "weg");
  auto printer = MakePrinterDevice("", At(DateTime{1993, 3, 5, 9, 41, 7}));
  const DosError error = FailureOf([&] { printer->Write("x"); });
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(error.code(), 76);
  EXPECT_EQ(std::string(error.what()), "printout file druck-19930305-094107.txt: No such file or directory");
}

// The file is named after the moment of its first byte, not the moment the printer was set up.
TEST(PrinterDevice, DefaultFileIsNamedAndCreatedAtTheFirstByteAndWrittenLineByLine) {
  ScratchDirectory dir;
  const std::filesystem::path file = "druck-19930305-094107.txt";
  DateTime now{1993, 3, 5, 9, 30, 0};
  auto printer = MakePrinterDevice("", [&] { return now; });
  now = DateTime{1993, 3, 5, 9, 41, 7};
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  printer->Write("\x1bN");
  now = DateTime{1993, 3, 5, 9, 50, 0};
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(printer->Destination(), (dir.path() / file).string());
  printer->Write("\x06Kopf\r\nRest \x84");
  EXPECT_EQ(Slurp(file), "Kopf\r\n");
  printer->Write("\f");
  EXPECT_EQ(Slurp(file), "Kopf\r\nRest ä\f");
  printer->Write("Ende");
  printer.reset();
  EXPECT_EQ(Slurp(file), "Kopf\r\nRest ä\fEnde");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A printout that ends inside a control sequence (here a bit image announcing 65535 bytes) loses
// only that sequence: the next printout of the run is on paper in full.
TEST(PrinterDevice, SequenceCutOffAtTheEndOfAPrintoutLeavesTheNextOneWhole) {
  ScratchDirectory dir;
  auto printer = MakePrinterDevice("text:druck.txt", At(DateTime{}));
  printer->Write(Bytes("Eins\r\n\x1bK\xff\xff" "ab", 12));
  printer->Flush();
  printer->Write("Zwei\r\n");
  printer->Write("\x1b");
  printer->Flush();
  printer->Write("Drei\r\n");
  EXPECT_EQ(Slurp("druck.txt"), "Eins\r\nZwei\r\nDrei\r\n");
}

TEST(PrinterDevice, FileSinksAppend) {
  ScratchDirectory dir;
  dir.Write("text.txt", "alt\n");
  dir.Write("raw.prn", "alt\n");
  const DateTime when{};
  {
    auto text = MakePrinterDevice("text:text.txt", At(when));
    auto raw = MakePrinterDevice("raw:raw.prn", At(when));
    for (PrinterDevice* printer : {text.get(), raw.get()}) printer->Write(Bytes("\x1b" "c\x00neu\x81\r\n", 9));
  }
  EXPECT_EQ(Slurp("text.txt"), "alt\nneuü\r\n");
  EXPECT_EQ(Slurp("raw.prn"), Bytes("alt\n\x1b" "c\x00neu\x81\r\n", 13));
}

// A stand-in for the spooler command: each job's arguments and input land in numbered files, and
// it answers as lp does: the job's id when it takes the job, its reason when it refuses.
class FakeSpooler {
 public:
  explicit FakeSpooler(const ScratchDirectory& dir, int exit_status = 0) {
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directory(bin);
    const std::string answer = exit_status == 0 ? "echo \"request id is fake-$n (1 file(s))\"\n"
                                                : "echo 'lp: The printer or class does not exist.' >&2\n";
    dir.Write("bin/lp", "#!/bin/sh\n"
                        "dir=$(dirname \"$0\")\n"
                        "n=$(ls \"$dir\" | grep -c '^job')\n"
                        "printf '[%s]' \"$@\" > \"$dir/args$n\"\n"
                        "cat > \"$dir/job$n\"\n" +
                            answer + "exit " + std::to_string(exit_status) + "\n");
    chmod((bin / "lp").c_str(), 0755);
    saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + saved_path_).c_str(), 1);
  }
  ~FakeSpooler() { setenv("PATH", saved_path_.c_str(), 1); }

 private:
  std::string saved_path_;
};

// The queue is one argument whatever it holds (no shell), and the report names each job by the
// id the spooler gave it.
TEST(PrinterDevice, SpoolerGetsOneJobPerPrintout) {
  ScratchDirectory dir;
  FakeSpooler spooler(dir);
  PrinterReport report;
  auto printer = ReportedPrinter(MakePrinterDevice("lp-raw:Büro 2; rm -rf x", At(DateTime{})), report);
  printer->Write(Bytes("\x1bN\x06", 3));
  printer->Write("Seite\f");
  printer->Flush();
  printer->Write("zweiter");
  printer.reset();
  EXPECT_EQ(Slurp(dir.path() / "bin/job0"), "\x1bN\x06Seite\f");
  EXPECT_EQ(Slurp(dir.path() / "bin/args0"), "[-d][Büro 2; rm -rf x][-o][raw]");
  EXPECT_EQ(Slurp(dir.path() / "bin/job1"), "zweiter");

  auto default_queue = ReportedPrinter(MakePrinterDevice("lp-raw", At(DateTime{})), report);
  default_queue->Write("x");
  default_queue->Flush();
  EXPECT_EQ(Slurp(dir.path() / "bin/args2"), "[-o][raw]");
  EXPECT_EQ(report.Summary(),
            "kelvorati: printout went to the print spooler lp (queue Büro 2; rm -rf x): request id is fake-0 (1 file(s))\n"
            "kelvorati: printout went to the print spooler lp (queue Büro 2; rm -rf x): request id is fake-1 (1 file(s))\n"
            "kelvorati: printout went to the print spooler lp: request id is fake-2 (1 file(s))\n");
}

TEST(PrinterDevice, SpoolerThatRefusesOrIsMissingIsAPrinterThatDoesNotAnswer) {
  ScratchDirectory dir;
  {
    FakeSpooler refusing(dir, 1);
    auto printer = MakePrinterDevice("lp:fehlt", At(DateTime{}));
    printer->Write("x");
    const DosError error = FailureOf([&] { printer->Flush(); });
    EXPECT_EQ(error.code(), 24);
    EXPECT_EQ(std::string(error.what()),
              "the print spooler lp (queue fehlt) refused the printout (exit status 1): "
              "lp: The printer or class does not exist.");
  }
  // A system without the spooler command.
  const std::string saved_path = std::getenv("PATH");
  setenv("PATH", dir.path().c_str(), 1);
  auto printer = MakePrinterDevice("lp", At(DateTime{}));
  const DosError error = FailureOf([&] { printer->Write("x"); });
  setenv("PATH", saved_path.c_str(), 1);
  EXPECT_EQ(error.code(), 24);
  EXPECT_EQ(std::string(error.what()), "the print spooler lp cannot be started: No such file or directory");
}

}  // namespace
}  // namespace kelvorati
