#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "printing/printer_paper.h"

namespace kelvorati {

// The sheets of one printout as a PDF document: one A4 page per sheet, the 80 columns centred
// across it, in a monospaced font that fontconfig finds (DejaVu Sans Mono by preference). Title,
// creator and date in the document's information are those of the printout. Raises DosError 24
// (the printer is not ready) when the system has no font to print with.
std::string RenderPrintoutPdf(const std::vector<PrintedPage>& pages, const DateTime& printed);

}  // namespace kelvorati
