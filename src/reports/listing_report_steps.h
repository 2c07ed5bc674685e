// The own questions of the student information, missing assignments, class summary and blank
// seating plan reports, asked in their step chains like the shared option steps: each returns
// the key that ended it, 27 (Esc) meaning the report goes back one step.
#pragma once

#include <cstdint>

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

// Student information: include category 1, include category 2 (both default Yes).
std::uint8_t askCategoryChoice(ProgramContext& ctx, ReportJob& job);
// Missing assignments: test descriptions with each test, and then column headings over every
// student.
std::uint8_t askTestDescriptions(ProgramContext& ctx, ReportJob& job);
// Class summary: raise the averages just below the pass mark for the report. Asked only when
// the pass mark leaves a band to raise (raisingAsked).
std::uint8_t askAverageRaising(ProgramContext& ctx, ReportJob& job);
bool raisingAsked(const ProgramContext& ctx);
// Blank seating plan: seats across and deep.
std::uint8_t askSeatsAcrossAndDeep(ProgramContext& ctx, ReportJob& job);

}  // namespace svnx
