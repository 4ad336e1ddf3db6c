#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "printing/printer_device.h"

namespace kelvorati {

// One kind of printer a description such as "pdf:DIR" names: its name before the colon, what may
// follow the colon, and how the printer is made.
struct PrinterSink {
  enum class Argument {
    Required,    // name:ARG only, ARG not empty ("text:PATH")
    Optional,    // name or name:ARG, ARG not empty after a colon ("pdf", "pdf:DIR")
    MayBeEmpty,  // name, name: or name:ARG ("lp", "lp:QUEUE")
  };
  std::string_view name;
  Argument argument;
  const char* placeholder;  // how the messages write the argument: PATH, DIR, … (translated)
  const char* missing;      // the refusal of an empty argument after the colon (translated)
  // Makes the printer; an empty argument is the sink's own default (the current folder, the
  // system's default queue, the dated file).
  std::unique_ptr<PrinterDevice> (*make)(std::string argument, PrinterClock clock);
};

// Every sink a printer description may name, in the order the help lists them.
std::span<const PrinterSink> PrinterSinks();

// Builds the printer a description names: "" is a dated text file in the current directory,
// otherwise a sink of the table with its argument. Throws std::invalid_argument for a description
// it does not know, naming the forms it does.
std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& description, PrinterClock clock);

}  // namespace kelvorati
