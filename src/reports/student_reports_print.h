// The progress report (menu item 3) and the individual grade report (menu item 11): their own
// chains of steps, from choosing the students to the copies, then their pages.
#pragma once

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

// Each runs its steps (Esc going back as the report's chain says), opens the print channel and
// prints; every way out returns to the report menu. `job` comes with the report's name and the
// menu's defaults.
void printProgressReport(ProgramContext& ctx, ReportJob job);
void printIndividualReport(ProgramContext& ctx, ReportJob job);

}  // namespace svnx
