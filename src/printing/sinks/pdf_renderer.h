#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "printing/printer_paper.h"

namespace kelvorati {

// What makes the sheets of one printout into a PDF document (pdf/pdf_pages.h says how). It lives in
// the PDF module, loaded at the first PDF printout, so that a run without one never maps cairo.
using PdfRenderer = std::string (*)(const std::vector<PrintedPage>& pages, const DateTime& printed);

// The renderer of the PDF module, or the one set below. Raises DosError 24 (the printer is not
// ready), naming the module, when the module is not installed.
PdfRenderer ThePdfRenderer();

// For a program that has the renderer linked in (the tests): no module is loaded then.
void SetPdfRenderer(PdfRenderer renderer);

}  // namespace kelvorati
