#include "printing/sinks/pdf_renderer.h"

#include "base/dos_error.h"
#include "base/message_catalogue.h"
#include "base/program_files.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, which the PDF pages use, loses a small block of its own while it parses its
// configuration files, once a run; the leak checker of sanitized builds is told so, and nothing
// else of the library is hidden. The checker asks the program for this, so it is here, not in the
// module.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif

namespace kelvorati {
namespace {

PdfRenderer renderer = nullptr;

}  // namespace

PdfRenderer ThePdfRenderer() {
  if (renderer == nullptr) {
    try {
      renderer = ModuleFunction<PdfRenderer>("pdf", "kelvorati_pdf_renderer");
    } catch (const MissingModule& missing) {
      throw DosError(dos_codes::kDeviceTimeout, Fill(Tr("PDF printouts: %1"), {missing.what()}));
    }
  }
  return renderer;
}

void SetPdfRenderer(PdfRenderer pdf_renderer) {
  renderer = pdf_renderer;
}

}  // namespace kelvorati
