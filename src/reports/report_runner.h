// One report from the report menu: whether it can print, its option steps with Esc stepping
// back, the print channel and the report's own pages.
#pragma once

#include <optional>

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

// Runs report `item` (1..15) starting from `base` (the date the menu chose and the other
// defaults). Returns to the report menu in every case.
void runReport(ProgramContext& ctx, ReportItem item, const ReportJob& base);

// The part before the print channel: the availability message when the report has nothing to
// print, or the error tone when its pages do not exist yet, or its option steps. The job when
// the teacher went through every step; nothing after Esc on the first.
std::optional<ReportJob> collectReportJob(ProgramContext& ctx, ReportItem item,
                                          const ReportJob& base);

// After the destination stopped taking a report's output: closes the job, puts back the screen
// under "Printing..." and says where printing failed.
void reportPrintFailed(ProgramContext& ctx);

}  // namespace svnx
