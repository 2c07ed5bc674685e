// The "New SD and Average" dialogue of the test and class graphs.
#pragma once

#include "logic/stats/score_adjustment.h"
#include "services/program_context.h"

namespace svnx {

// Asks for the new SD (1.0 to 40.0) and average (1 to 99), offering the values chosen last.
// An SD of 0 comes back when the teacher cancelled.
Adjustment askNewSdAndAverage(ProgramContext& ctx);

}  // namespace svnx
