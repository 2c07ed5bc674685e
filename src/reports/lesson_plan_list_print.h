// The lesson plan list report: its course list file read through the file services, and its
// pages sent to the print channel.
#pragma once

#include <cstdint>

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

// The report's first step: Esc (back to the menu) after "No lesson plans found." when the
// class has no course list file with plans in it.
std::uint8_t checkLessonPlanList(ProgramContext& ctx, ReportJob& job);
bool printLessonPlanListReport(ProgramContext& ctx, const ReportJob& job);

}  // namespace svnx
