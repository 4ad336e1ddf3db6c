#include "printing/sinks/sink_table.h"

#include <stdexcept>
#include <vector>

#include "base/message_catalogue.h"

namespace kelvorati {

// Each sink lives in a file of its own; a new one is that file and one row below.
std::unique_ptr<PrinterDevice> MakeTextFileSink(std::string path, PrinterClock clock);
std::unique_ptr<PrinterDevice> MakeRawFileSink(std::string path, PrinterClock clock);
std::unique_ptr<PrinterDevice> MakePdfFileSink(std::string dir, PrinterClock clock);
std::unique_ptr<PrinterDevice> MakePdfSpoolerSink(std::string queue, PrinterClock clock);
std::unique_ptr<PrinterDevice> MakeRawSpoolerSink(std::string queue, PrinterClock clock);

namespace {

using Argument = PrinterSink::Argument;

// The texts of the table are translated where they are used.
constexpr const char* kNeedsFileName = "printer \"%1\" needs a file name after the colon";
constexpr const char* kNeedsFolder = "printer \"%1\" needs a folder after the colon";

constexpr PrinterSink kSinks[] = {
    {"text", Argument::Required, "PATH", kNeedsFileName, MakeTextFileSink},
    {"raw", Argument::Required, "PATH", kNeedsFileName, MakeRawFileSink},
    {"pdf", Argument::Optional, "DIR", kNeedsFolder, MakePdfFileSink},
    {"lp", Argument::MayBeEmpty, "QUEUE", nullptr, MakePdfSpoolerSink},
    {"lp-raw", Argument::MayBeEmpty, "QUEUE", nullptr, MakeRawSpoolerSink},
};

// "text:PATH, raw:PATH, pdf, pdf:DIR, … or lp-raw:QUEUE"
std::string KnownForms() {
  std::vector<std::string> forms;
  for (const PrinterSink& sink : kSinks) {
    const std::string name(sink.name);
    if (sink.argument != Argument::Required) forms.push_back(name);
    forms.push_back(name + ":" + Tr(sink.placeholder));
  }
  std::string text;
  for (size_t k = 0; k + 1 < forms.size(); ++k) text += (k > 0 ? ", " : "") + forms[k];
  return Fill(Tr("%1 or %2"), {text, forms.back()});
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
      throw std::invalid_argument(Fill(Tr(sink.missing), {description}));
    }
    return sink.make(std::move(argument), std::move(clock));
  }
  throw std::invalid_argument(Fill(Tr("unknown printer \"%1\" (use %2)"), {description, KnownForms()}));
}

}  // namespace kelvorati
