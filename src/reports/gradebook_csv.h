// Gradebook reports 1 and 2 to a file whose name ends in ".CSV": the class's table of marks as
// CSV, the same as the companion command's export, over the chosen tests, for a spreadsheet
// or a school's system.
#pragma once

#include <string_view>

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

bool isCsvFileName(std::string_view destination);

// Writes the table to the print destination through a temporary file put in place in one
// step; a failure is offered again through the error dialogue.
void writeGradebookCsv(ProgramContext& ctx, const ReportJob& job);

}  // namespace svnx
