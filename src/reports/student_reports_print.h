// The progress report (menu item 3): its own chain of steps, from choosing the students to the
// copies, then its pages.
#pragma once

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

// Runs its steps (Esc going back as the report's chain says), opens the print channel and
// prints; every way out returns to the report menu. `job` comes with the report's name and the
// menu's defaults.
void printProgressReport(ProgramContext& ctx, ReportJob job);

}  // namespace svnx
