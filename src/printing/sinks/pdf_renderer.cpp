#include "printing/sinks/pdf_renderer.h"

#include "base/dos_error.h"
#include "base/program_files.h"

namespace kelvorati {
namespace {

PdfRenderer renderer = nullptr;

}  // namespace

PdfRenderer ThePdfRenderer() {
  if (renderer == nullptr) {
    try {
      using Entry = PdfRenderer (*)();
      renderer = reinterpret_cast<Entry>(ModuleSymbol("pdf", "kelvorati_pdf_renderer"))();
    } catch (const MissingModule& missing) {
      throw DosError(dos_codes::kDeviceTimeout, std::string("PDF printouts: ") + missing.what());
    }
  }
  return renderer;
}

void SetPdfRenderer(PdfRenderer pdf_renderer) { renderer = pdf_renderer; }

}  // namespace kelvorati
