// The two steps the progress report and the individual grade report begin with: choosing the
// students, and the comment screen on which each chosen student is given four comments.
#pragma once

#include <cstdint>

#include "logic/reports/report_job.h"
#include "logic/reports/student_reports.h"
#include "services/program_context.h"

namespace svnx {

// "Print a report for every student?", or students picked one by one on the Test screen's
// student list. Returns the key that ended the step (27: the teacher gave up).
std::uint8_t selectStudents(ProgramContext& ctx, const ReportJob& job, StudentSelection& selection);

// The comment screen for every selected student, in slot order. False when the teacher
// abandoned the report (its tags are then lost).
bool tagComments(ProgramContext& ctx, const ReportJob& job, const StudentSelection& selection,
                 TaggedComments& comments);

}  // namespace svnx
