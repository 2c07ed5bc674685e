// Printed pages drawn as a PDF document, for the program's print jobs and the companion
// command's reports alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logic/reports/print_render.h"

namespace svnx {

// Each run of each page in the monospace font at its place; nothing when the PDF library
// cannot draw.
std::optional<std::string> pagesAsPdf(const std::vector<PrintedPage>& pages, PaperSize paper);

// Why no PDF can be drawn here: the PDF program, which has the drawing libraries, is not found
// or cannot run (what it said). Nothing when it runs.
std::optional<std::string> pdfUnavailable();

}  // namespace svnx
