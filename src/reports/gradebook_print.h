// The gradebook reports (items 1 and 2) as the report menu prints them: called with the job
// collected by the option steps and the print channel open.
#pragma once

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

// Prints the report and ends the job (endPrintJob), or stops at the teacher's abort key.
// False when the destination stopped taking output or failed as the job closed: the caller
// takes the error path (reportPrintFailed).
bool printGradebook(ProgramContext& ctx, const ReportJob& job);

}  // namespace svnx
