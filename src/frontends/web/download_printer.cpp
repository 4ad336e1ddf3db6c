#include "frontends/web/download_printer.h"

#include <optional>

#include "base/date_time.h"
#include "printing/printer_escp.h"
#include "printing/printer_file.h"

namespace kelvorati {
namespace {

// Collects each printout's text as the default text printer would write it and offers it when the
// printout is complete; the page's own file system never holds it.
class DownloadPrinter : public PrinterDevice {
 public:
  DownloadPrinter(PrinterClock clock, OfferDownload offer)
      : clock_(std::move(clock)), offer_(std::move(offer)) {}
  ~DownloadPrinter() override { FlushAtEnd(); }

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!name_) name_ = DefaultPrintoutName(clock_());
    text_ += decoder_.Feed(bytes);
  }

  void Flush() override {
    // A control sequence cut off at the end of one printout must not swallow the next one.
    decoder_ = EscpTextDecoder();
    if (!name_) return;
    last_ = std::move(*name_);
    name_.reset();
    std::string text = std::move(text_);
    text_.clear();
    offer_(last_, text);
  }

  std::string Destination() const override { return name_ ? *name_ : last_; }

 private:
  PrinterClock clock_;
  OfferDownload offer_;
  EscpTextDecoder decoder_;
  std::optional<std::string> name_;  // the printout under way, named for its first byte
  std::string text_;
  std::string last_;
};

}  // namespace

std::unique_ptr<PrinterDevice> MakeDownloadPrinter(PrinterClock clock, OfferDownload offer) {
  return std::make_unique<DownloadPrinter>(std::move(clock), std::move(offer));
}

}  // namespace kelvorati
