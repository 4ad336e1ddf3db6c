#pragma once

#include <memory>
#include <string>

#include "platform/printer_device.h"

namespace kelvorati {

// The sinks behind MakePrinterDevice.

// The text the printer would put on paper, appended to a file that is created at the first byte.
std::unique_ptr<PrinterDevice> MakeTextFilePrinter(std::string path);
// The bytes exactly as sent, appended to a file or written to a device.
std::unique_ptr<PrinterDevice> MakeRawFilePrinter(std::string path);
// Each printout as a PDF file of its own in a directory ("" the current one), named
// druck-YYYYMMDD-HHMMSS.pdf for the time of its first byte.
std::unique_ptr<PrinterDevice> MakePdfFilePrinter(std::string dir, PrinterClock clock);

// What a spooler job carries: the printout as PDF pages, or the bytes exactly as sent.
enum class SpoolerJob { Pdf, Raw };
// Each printout piped to the spooler command lp; an empty queue is the system's default printer.
std::unique_ptr<PrinterDevice> MakeSpoolerPrinter(std::string queue, SpoolerJob job, PrinterClock clock);

}  // namespace kelvorati
