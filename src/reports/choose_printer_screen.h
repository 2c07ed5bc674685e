// "Choose a Printer": the printer list, the parallel port and the printer test page.
#pragma once

#include "services/program_context.h"

namespace svnx {

void choosePrinter(ProgramContext& ctx);

// Prints the test page of the current printer on "LPT" + port. A printer that is not ready
// gives "PRINTER NOT READY AT LPT" + port and leaves printMode at Failed.
void printTestPage(ProgramContext& ctx);

}  // namespace svnx
