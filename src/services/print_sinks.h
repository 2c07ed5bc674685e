// The destinations a print job can go to, each a PrintStream: a printer port of the platform,
// a file on the drives (added to, or replaced), or the program's own screen.
#pragma once

#include <memory>
#include <string_view>

#include "services/program_context.h"

namespace svnx {

// Opens a destination: "LPT1".."LPT4" and "PRN" (with or without a colon) are printer ports,
// "SCRN:" the screen, any other name a DOS path. A file is replaced when `replace` is set and added
// to otherwise; a name ending in ".PDF" collects its jobs in one PDF document. A port that takes
// PDF documents gets each job laid out with the chosen printer's codes. Nothing when it cannot
// be opened.
// The printer port a destination names ("LPT1".."LPT4", "PRN", each with or without a colon),
// or an empty view when it names none. A name that merely begins with a device name ("LPT1X",
// "PRNOTES") is a file.
std::string_view printerPortOf(std::string_view destination);

std::unique_ptr<PrintStream> openPrintSink(ProgramContext& ctx, std::string_view destination,
                                           bool replace);

}  // namespace svnx
