// The option steps a report asks before it prints. Each draws its question over the working
// area (the report's name stays in the title bar), fills its part of the job and returns the
// key that ended it: 27 (Esc) means the report goes back one step.
#pragma once

#include <cstdint>

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

// "Print all tests?", or a range marked on the test list of the Student screen (kept in its
// screen page by the Edit screens).
std::uint8_t askTestRange(ProgramContext& ctx, ReportJob& job);
// Only when a category is abbreviated "SN"; the caller skips it otherwise.
std::uint8_t askStudentNumber(ProgramContext& ctx, ReportJob& job);
// One of the five forms of today's date, or a typed date.
std::uint8_t askDateText(ProgramContext& ctx, ReportJob& job);
std::uint8_t askAttendanceFigures(ProgramContext& ctx, ReportJob& job);
std::uint8_t askGradeFormat(ProgramContext& ctx, ReportJob& job);
std::uint8_t askSignatureLine(ProgramContext& ctx, ReportJob& job);
// The title from the two lists, or the teacher's own.
std::uint8_t buildReportTitle(ProgramContext& ctx, ReportJob& job);
// Only when the printer has a letter-quality sequence; the caller skips it otherwise.
std::uint8_t askQuality(ProgramContext& ctx, ReportJob& job);
std::uint8_t askCopies(ProgramContext& ctx, ReportJob& job);

}  // namespace svnx
