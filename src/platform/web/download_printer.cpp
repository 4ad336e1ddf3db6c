/*
 * Collects a printout in a dated text file and, on a flush, reads the file back, removes it and
 * passes its name and text to the callback. The text printer exists only while a printout is open,
 * so a flush with nothing written does nothing.
 */
#include "platform/web/download_printer.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos_error.h"
#include "platform/printer_sinks.h"

namespace kelvorati {
namespace {

class DownloadPrinter : public PrinterDevice {
 public:
  DownloadPrinter(PrinterClock clock, OfferDownload offer) : clock_(std::move(clock)), offer_(std::move(offer)) {}
  ~DownloadPrinter() override { FlushAtEnd(); }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!text_) text_ = MakeDatedTextFilePrinter(clock_);
    text_->Write(bytes);
  }

  void Flush() override {
    if (!text_) return;
    text_->Flush();
    // Asked for before the reset, which takes the printer that knows the path.
    const std::string path = text_->Destination();
    text_.reset();  // the next printout starts a file of its own
    std::string text;
    {
      std::ifstream in(path, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // With an error code a failed removal does not throw, and the text is still offered.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    last_ = std::filesystem::path(path).filename().string();
    offer_(last_, text);
  }

  // Between printouts this is the last file's bare name, empty before the first.
  std::string Destination() const override { return text_ ? text_->Destination() : last_; }

 private:
  PrinterClock clock_;
  OfferDownload offer_;
  std::unique_ptr<PrinterDevice> text_;
  std::string last_;
};

}  // namespace

std::unique_ptr<PrinterDevice> MakeDownloadPrinter(PrinterClock clock, OfferDownload offer) {
  return std::make_unique<DownloadPrinter>(std::move(clock), std::move(offer));
}

}  // namespace kelvorati
