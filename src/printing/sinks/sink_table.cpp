#include "printing/sinks/sink_table.h"

#include <stdexcept>
#include <vector>

namespace kelvorati {

// Each sink lives in a file of its own; a new one is that file and one row below.
std::unique_ptr<PrinterDevice> MakeTextFileSink(std::string path, PrinterClock clock);
std::unique_ptr<PrinterDevice> MakeRawFileSink(std::string path, PrinterClock clock);
std::unique_ptr<PrinterDevice> MakePdfFileSink(std::string dir, PrinterClock clock);
std::unique_ptr<PrinterDevice> MakePdfSpoolerSink(std::string queue, PrinterClock clock);
std::unique_ptr<PrinterDevice> MakeRawSpoolerSink(std::string queue, PrinterClock clock);

namespace {

using Argument = PrinterSink::Argument;

constexpr PrinterSink kSinks[] = {
    {"text", Argument::Required, "PATH", "a file name", MakeTextFileSink},
    {"raw", Argument::Required, "PATH", "a file name", MakeRawFileSink},
    {"pdf", Argument::Optional, "DIR", "a folder", MakePdfFileSink},
    {"lp", Argument::MayBeEmpty, "QUEUE", "a queue", MakePdfSpoolerSink},
    {"lp-raw", Argument::MayBeEmpty, "QUEUE", "a queue", MakeRawSpoolerSink},
};

// "text:PATH, raw:PATH, pdf, pdf:DIR, … or lp-raw:QUEUE"
std::string KnownForms() {
  std::vector<std::string> forms;
  for (const PrinterSink& sink : kSinks) {
    const std::string name(sink.name);
    if (sink.argument != Argument::Required) forms.push_back(name);
    forms.push_back(name + ":" + std::string(sink.placeholder));
  }
  std::string text;
  for (size_t k = 0; k < forms.size(); ++k) {
    if (k > 0) text += k + 1 == forms.size() ? " or " : ", ";
    text += forms[k];
  }
  return text;
}

}  // namespace

std::span<const PrinterSink> PrinterSinks() {
  return kSinks;
}

std::unique_ptr<PrinterDevice> MakePrinterDevice(const std::string& description, PrinterClock clock) {
  if (description.empty()) return MakeTextFileSink("", std::move(clock));
  const size_t colon = description.find(':');
  const std::string_view name = std::string_view(description).substr(0, colon);
  for (const PrinterSink& sink : kSinks) {
    if (sink.name != name) continue;
    const bool has_colon = colon != std::string::npos;
    std::string argument = has_colon ? description.substr(colon + 1) : "";
    if (sink.argument == Argument::Required && !has_colon) break;
    if (has_colon && argument.empty() && sink.argument != Argument::MayBeEmpty) {
      throw std::invalid_argument("printer \"" + description + "\" needs " + std::string(sink.what) +
                                  " after the colon");
    }
    return sink.make(std::move(argument), std::move(clock));
  }
  throw std::invalid_argument("unknown printer \"" + description + "\" (use " + KnownForms() + ")");
}

}  // namespace kelvorati
