#pragma once

#include <functional>
#include <memory>
#include <string>

#include "printing/printer_device.h"

namespace kelvorati {

// Hands a finished printout to the user: its file name and its text.
using OfferDownload = std::function<void(const std::string& name, const std::string& text)>;

// The printer of the browser page: each printout, in the text the default text printer writes
// (UTF-8, named druck-YYYYMMDD-HHMMSS.txt for the time of its first byte), is offered for download
// when it is complete. A printout of no bytes offers nothing.
std::unique_ptr<PrinterDevice> MakeDownloadPrinter(PrinterClock clock, OfferDownload offer);

}  // namespace kelvorati
