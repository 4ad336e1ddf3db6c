// The printers the page cannot have: it has no cairo to draw PDF pages with and no print spooler
// to hand jobs to. Its printouts are downloads (download_printer.h); these are only asked for by a
// printer description, which the page never takes.
#include <stdexcept>

#include "platform/printer_sinks.h"

namespace kelvorati {

std::unique_ptr<PrinterDevice> MakePdfFilePrinter(std::string, PrinterClock) {
  throw std::invalid_argument("PDF printouts are not made in the browser; its printouts are downloads");
}

std::unique_ptr<PrinterDevice> MakeSpoolerPrinter(std::string, SpoolerJob, PrinterClock) {
  throw std::invalid_argument("the browser has no print spooler; its printouts are downloads");
}

}  // namespace kelvorati
