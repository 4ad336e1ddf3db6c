// The default printer and "text:PATH": the text the printer would put on paper, in a file.
#include <optional>

#include "base/date_time.h"
#include "printing/printer_escp.h"
#include "printing/printer_file.h"

namespace kelvorati {
namespace {

// The file is named when the first byte arrives (the default file carries that time in its name),
// so a run that never prints leaves nothing behind.
class TextFilePrinter : public PrinterDevice {
 public:
  explicit TextFilePrinter(std::string path) : path_(std::move(path)) {}
  explicit TextFilePrinter(PrinterClock clock) : clock_(std::move(clock)) {}
  ~TextFilePrinter() override { FlushAtEnd(); }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!file_) {
      file_.emplace(path_.empty() ? DefaultPrintoutName(clock_()) : path_);
      file_->Write({});  // opens (creates) the file: the printout exists from its first byte on
    }
    line_ += decoder_.Feed(bytes);
    // Whole lines and pages go out at once; a started line waits for its end.
    size_t end = line_.find_last_of("\n\f");
    if (end == std::string::npos) return;
    std::string complete = line_.substr(0, end + 1);
    line_.erase(0, end + 1);
    file_->Write(complete);
  }

  void Flush() override {
    // A control sequence cut off at the end of one printout must not swallow the next one.
    decoder_ = EscpTextDecoder();
    if (line_.empty()) return;
    std::string rest = std::move(line_);
    line_.clear();
    file_->Write(rest);
  }

  std::string Destination() const override { return file_ ? file_->FullPath() : path_; }
  bool KeepsCutPrintouts() const override { return file_.has_value(); }

 private:
  std::string path_;  // empty: the dated default file
  PrinterClock clock_;
  std::optional<PrinterFile> file_;
  EscpTextDecoder decoder_;
  std::string line_;
};

}  // namespace

std::unique_ptr<PrinterDevice> MakeTextFileSink(std::string path, PrinterClock clock) {
  if (path.empty()) return std::make_unique<TextFilePrinter>(std::move(clock));
  return std::make_unique<TextFilePrinter>(std::move(path));
}

}  // namespace kelvorati
