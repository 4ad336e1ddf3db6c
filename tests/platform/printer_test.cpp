/*
 * Follows printer output from raw control bytes to its destination. The decoder turns the byte
 * stream into text and keeps unfinished sequences between calls. Devices made from a sink name
 * then send that text, or the raw bytes, to a file, a device node or the spooler command, and
 * report faults as DosError codes. Flush ends a printout, and so does destroying the device. The
 * tests use relative paths inside a scratch directory, and a fake lp placed on PATH stands in for
 * the spooler.
 */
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

#include "platform/date_time.h"
#include "platform/dos_error.h"
#include "platform/printer_device.h"
#include "platform/printer_escp.h"
#include "shell/printing_run.h"

namespace kelvorati {
namespace {

using testing::ScratchDirectory;

// Takes the length explicitly because many sequences hold zero bytes, at which a string built from
// a plain literal would end.
std::string Bytes(const char* data, size_t size) { return std::string(data, size); }

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Gives 0 when nothing is thrown. Exceptions other than DosError pass through and fail the test.
int CodeOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const DosError& error) {
    return error.code();
  }
  return 0;
}

TEST(EscpTextDecoder, PrintedTextOfByteSequences) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // Literals are split after \x1b where the next letter is a hex digit, as in "\x1b" "c", or the
  // compiler would read it into the escape. Counts come low byte first: after ESC K, 3 and 0
  // announce three bytes, so abc is swallowed and X is printed.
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
    // Each pass needs a decoder of its own, because an unfinished sequence is carried over to the
    // next Feed.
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
  // The fixed seed makes each run try the same streams, so a failure can be repeated.
  std::mt19937 random(1993);
  const char interesting[] = {'\x1b', '\x00', '\x01', '\xff', '\x80', '.', '*', '(', 'K', '&', 'D', 'C', 'N', 'a', '\r', '\n'};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int size = static_cast<int>(random() % 64);
    for (int i = 0; i < size; ++i) {
      // About half the bytes come from the list of sequence starters and counts, since purely
      // random bytes would rarely form a control sequence.
      bytes += random() % 2 ? interesting[random() % sizeof interesting] : static_cast<char>(random() % 256);
    }
    EscpTextDecoder whole;
    const std::string expected = whole.Feed(bytes);
    EscpTextDecoder pieces;
    std::string text;
    for (size_t at = 0; at < bytes.size();) {
      // A piece has 0 to 4 bytes, so empty writes are tried as well. The loop still ends, because
      // a later draw moves it on.
      const size_t length = std::min(bytes.size() - at, static_cast<size_t>(random() % 5));
      text += pieces.Feed(std::string_view(bytes).substr(at, length));
      at += length;
    }
    ASSERT_EQ(text, expected) << ::testing::PrintToString(bytes);
  }
}

TEST(PrinterDevice, FaultsMapToThePrinterCodes) {
  struct Case {
    int error_number;
    int code;
  };
  // Grouped by meaning: 24 for a destination that is absent or does not answer, 25 for refused
  // access and failed transfer, 27 for no space left.
  const Case cases[] = {{ENOENT, 24}, {ENOTDIR, 24}, {ENXIO, 24}, {ENODEV, 24}, {ETIMEDOUT, 24},
                        {EACCES, 25}, {EPERM, 25},   {EROFS, 25}, {EIO, 25},    {EISDIR, 25},
                        {ENOSPC, 27}, {EDQUOT, 27}};
  for (const Case& c : cases) EXPECT_EQ(PrinterCodeForErrno(c.error_number), c.code) << c.error_number;

  ScratchDirectory dir;
  const DateTime when{1993, 3, 5, 9, 41, 7};
  // Making the device and writing to it form one operation, so the code is caught whichever of the
  // two raises it.
  EXPECT_EQ(CodeOf([&] { MakePrinterDevice("text:kein/verzeichnis.txt", when)->Write("x"); }), 24);
  // Linux fails each write to /dev/full with ENOSPC.
  EXPECT_EQ(CodeOf([&] { MakePrinterDevice("raw:/dev/full", when)->Write("x"); }), 27);
  // An unplugged device is not there; no plain file may take its place.
  const std::filesystem::path unplugged = "/dev/kelvorati-test-lp0";
  EXPECT_EQ(CodeOf([&] { MakePrinterDevice("raw:" + unplugged.string(), when)->Write("x"); }), 24);
  EXPECT_FALSE(std::filesystem::exists(unplugged));
  // Clears up in case the check above failed and a file was left behind.
  std::filesystem::remove(unplugged);
  // A path below /dev may still be an ordinary file that has to be created. The process number
  // keeps parallel runs apart.
  if (std::filesystem::is_directory("/dev/shm")) {
    const std::filesystem::path shared = "/dev/shm/kelvorati-test-" + std::to_string(getpid()) + ".prn";
    EXPECT_EQ(CodeOf([&] { MakePrinterDevice("raw:" + shared.string(), when)->Write("x"); }), 0);
    EXPECT_TRUE(std::filesystem::exists(shared));
    std::filesystem::remove(shared);
  }
  std::filesystem::create_directory("ordner");
  EXPECT_EQ(CodeOf([&] { MakePrinterDevice("raw:ordner", when)->Write("x"); }), 25);
  // A sink name that cannot be understood is a caller's mistake, not a printer fault, hence
  // another exception type.
  EXPECT_THROW(MakePrinterDevice("drucker", when), std::invalid_argument);
  EXPECT_THROW(MakePrinterDevice("text:", when), std::invalid_argument);
}

TEST(PrinterDevice, DefaultFileIsCreatedAtTheFirstByteAndWrittenLineByLine) {
  ScratchDirectory dir;
  const std::filesystem::path file = "druck-19930305-094107.txt";
  auto printer = MakePrinterDevice("", DateTime{1993, 3, 5, 9, 41, 7});
  EXPECT_FALSE(std::filesystem::exists(file));
  // These two bytes print nothing, yet they already create the file.
  printer->Write("\x1bN");
  EXPECT_TRUE(std::filesystem::exists(file));
  // The first byte completes the sequence begun in the previous write and so is not printed. "Rest
  // ä" is held back until its line or page ends.
  printer->Write("\x06Kopf\r\nRest \x84");
  EXPECT_EQ(Slurp(file), "Kopf\r\n");
  printer->Write("\f");
  EXPECT_EQ(Slurp(file), "Kopf\r\nRest ä\f");
  printer->Write("Ende");
  // Destroying the printer writes out the line that was still open.
  printer.reset();
  EXPECT_EQ(Slurp(file), "Kopf\r\nRest ä\fEnde");
}

// A printout that ends inside a control sequence (here a bit image announcing 65535 bytes) loses
// only that sequence: the next printout of the run is on paper in full.
TEST(PrinterDevice, SequenceCutOffAtTheEndOfAPrintoutLeavesTheNextOneWhole) {
  ScratchDirectory dir;
  auto printer = MakePrinterDevice("text:druck.txt", DateTime{});
  printer->Write(Bytes("Eins\r\n\x1bK\xff\xff" "ab", 12));
  // Without the reset at Flush, "Zwei" would be taken for image data.
  printer->Flush();
  printer->Write("Zwei\r\n");
  printer->Write("\x1b");
  // Here the lone ESC must be forgotten, or the D of "Drei" would be read as its command letter.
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
    // Both printers are destroyed at the end of this block, before the files are read.
    auto text = MakePrinterDevice("text:text.txt", when);
    auto raw = MakePrinterDevice("raw:raw.prn", when);
    for (PrinterDevice* printer : {text.get(), raw.get()}) printer->Write(Bytes("\x1b" "c\x00neu\x81\r\n", 9));
  }
  // The same nine bytes went to both: the text sink drops the control sequence and turns \x81 into
  // ü, the raw sink keeps them as they are.
  EXPECT_EQ(Slurp("text.txt"), "alt\nneuü\r\n");
  EXPECT_EQ(Slurp("raw.prn"), Bytes("alt\n\x1b" "c\x00neu\x81\r\n", 13));
}

// A stand-in for the spooler command: each job's arguments and input land in numbered files.
class FakeSpooler {
 public:
  // Writes a shell script named lp and puts its folder first on PATH, so that a search for the
  // command finds it before a real one. The script stores the job first and only then exits with
  // the given status.
  explicit FakeSpooler(const ScratchDirectory& dir, int exit_status = 0) {
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directory(bin);
    // The job number is the count of job files already there, so the first is job0. The arguments
    // are written before the job file, which gives both the same number.
    dir.Write("bin/lp", "#!/bin/sh\n"
                        "dir=$(dirname \"$0\")\n"
                        "n=$(ls \"$dir\" | grep -c '^job')\n"
                        "printf '%s\\n' \"$*\" > \"$dir/args$n\"\n"
                        "cat > \"$dir/job$n\"\n"
                        "exit " + std::to_string(exit_status) + "\n");
    chmod((bin / "lp").c_str(), 0755);
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + saved_path_).c_str(), 1);
  }
  ~FakeSpooler() { setenv("PATH", saved_path_.c_str(), 1); }

 private:
  std::string saved_path_;
};

TEST(PrinterDevice, SpoolerGetsOneJobPerPrintout) {
  ScratchDirectory dir;
  FakeSpooler spooler(dir);
  // The blanks and the semicolon would split the command if a shell read it. They must reach lp as
  // part of the queue name.
  auto printer = MakePrinterDevice("lp-raw:Büro 2; rm -rf x", DateTime{});
  printer->Write(Bytes("\x1bN\x06", 3));
  printer->Write("Seite\f");
  // Both writes so far become one job here. The second job is closed by reset instead.
  printer->Flush();
  printer->Write("zweiter");
  printer.reset();
  EXPECT_EQ(Slurp(dir.path() / "bin/job0"), "\x1bN\x06Seite\f");
  EXPECT_EQ(Slurp(dir.path() / "bin/args0"), "-s -d Büro 2; rm -rf x -o raw\n");
  EXPECT_EQ(Slurp(dir.path() / "bin/job1"), "zweiter");

  auto default_queue = MakePrinterDevice("lp-raw", DateTime{});
  default_queue->Write("x");
  default_queue->Flush();
  // The third job overall, hence number 2. Without a queue name there is no -d.
  EXPECT_EQ(Slurp(dir.path() / "bin/args2"), "-s -o raw\n");
}

TEST(PrinterDevice, SpoolerFaults) {
  ScratchDirectory dir;
  {
    FakeSpooler refusing(dir, 1);
    auto printer = MakePrinterDevice("lp:fehlt", DateTime{});
    printer->Write("x");
    // The refusal shows at Flush, when the job is complete and lp has given its exit status. A
    // command that cannot be started fails at the first Write, as below.
    EXPECT_EQ(CodeOf([&] { printer->Flush(); }), 24);
  }
  // A system without the spooler command.
  const std::string saved_path = std::getenv("PATH");
  // The fake lp still lies in the bin folder below, but PATH names only its parent, so no lp is
  // found.
  setenv("PATH", dir.path().c_str(), 1);
  auto printer = MakePrinterDevice("lp", DateTime{});
  EXPECT_EQ(CodeOf([&] { printer->Write("x"); }), 24);
  setenv("PATH", saved_path.c_str(), 1);
}

}  // namespace
}  // namespace kelvorati
