// The PDF module's one entry: the program finds the renderer through it (pdf_renderer.h).
#include "printing/sinks/pdf/pdf_pages.h"
#include "printing/sinks/pdf_renderer.h"

extern "C" __attribute__((visibility("default"))) kelvorati::PdfRenderer kelvorati_pdf_renderer() {
  return kelvorati::RenderPrintoutPdf;
}
