// "pdf" and "pdf:DIR": each printout a PDF file of its own.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/message_catalogue.h"
#include "printing/printer_file.h"
#include "printing/printer_paper.h"
#include "printing/sinks/pdf_renderer.h"

namespace kelvorati {

namespace {

// Writes each printout to a file of its own in a directory, named for the time of its first byte.
// The directory is checked at that first byte, so one that is not there or not writable shows as
// soon as printing starts; the file is made when the printout is complete, so a run that is killed
// half-way leaves no empty or broken file behind.
class PdfFilePrinter : public PrinterDevice {
 public:
  PdfFilePrinter(std::string dir, PrinterClock clock)
      : dir_(dir.empty() ? "." : std::move(dir)), clock_(std::move(clock)) {}
  ~PdfFilePrinter() override { FlushAtEnd(); }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!started_) Start();
    paper_.Feed(bytes);
  }

  void Flush() override {
    if (!started_) return;
    const DateTime first_byte = *started_;
    started_.reset();
    const std::string pdf = ThePdfRenderer()(paper_.TakePages(), first_byte);
    // Half a PDF opens nowhere: the file is complete or not there. Two printouts in the same
    // second get the same name; the later one gets a number after it rather than replacing the
    // earlier.
    std::string stem = DefaultPrintoutName(first_byte, "pdf");
    stem.resize(stem.size() - 4);
    last_ = WriteNewFile(dir_, stem, "pdf", pdf, Tr("printout file")).string();
  }

  std::string Destination() const override { return FullPath(last_); }

 private:
  void Start() {
    ThePdfRenderer();  // a missing PDF module shows at the first byte, as a missing folder does
    const int dir = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) RaisePrinterError(PrinterTarget::File, errno, Fill(Tr("printout folder %1"), {dir_}));
    ::close(dir);
    if (::access(dir_.c_str(), W_OK) != 0)
      RaisePrinterError(PrinterTarget::File, errno, Fill(Tr("printout folder %1"), {dir_}));
    started_ = clock_();
  }

  std::string dir_;
  PrinterClock clock_;
  PrinterPaper paper_;
  std::optional<DateTime> started_;  // the time of the printout's first byte, while one is open
  std::string last_;
};

}  // namespace

std::unique_ptr<PrinterDevice> MakePdfFileSink(std::string dir, PrinterClock clock) {
  return std::make_unique<PdfFilePrinter>(std::move(dir), std::move(clock));
}

}  // namespace kelvorati
