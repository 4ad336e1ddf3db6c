#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/printer_device.h"

namespace kelvorati {

// Hands a finished printout to the user: its file name and its text.
using OfferDownload = std::function<void(const std::string& name, const std::string& text)>;

// The printer of the browser page: each printout is written as the default text printer writes it
// (UTF-8, druck-YYYYMMDD-HHMMSS.txt for the time of its first byte, in the current directory of
// the page's own file system), and when it is complete its text is offered for download and the
// file removed. A printout of no bytes offers nothing.
std::unique_ptr<PrinterDevice> MakeDownloadPrinter(PrinterClock clock, OfferDownload offer);

}  // namespace kelvorati
