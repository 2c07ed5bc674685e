// Prints lines of text in pages of 58 (a Notes or lesson-plan document, or a marked block).
#pragma once

#include <string>
#include <vector>

#include "logic/reports/text_pages.h"
#include "services/program_context.h"

namespace svnx {

// The caller has opened the print channel; this closes it. A key pressed while it prints stops
// it after the current line. `lines` are the document's lines 1..n.
void printTextPages(ProgramContext& ctx, const std::vector<std::string>& lines,
                    const TextPagesRequest& request);

}  // namespace svnx
