// "Duplicate Roster Details": a new class from the roster of the class just loaded.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Asks whether to forward the student averages (as a first test) and the attendance, then
// empties the record keeping the roster. Esc at the first question empties the whole record
// and ends with lastKey 27. The class file the roster came from is never touched.
void duplicateRosterDetails(ProgramContext& ctx);

}  // namespace svnx
