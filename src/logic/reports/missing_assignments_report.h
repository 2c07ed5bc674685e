// Missing assignments: for each online student, the tests with a maximum score on which the
// student has no score, with the student's current average and the average the student would
// have with a zero on each of them; then (without descriptions) a key to the test names.
#pragma once

#include <string>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// The student's average with a zero on every missing test (a test with a maximum score of 1 or
// more on which the student has no score), or "*" when there is none.
std::string averageWithZeros(const ClassRecord& record, int student);

// Prints every copy (job.testDescriptions and job.headingsPerStudent choose the layout). A
// student with no missing test, or with more than 38, is left out. The channel is opened before
// and ended after by the caller; output.groupDone() is asked before each student and each line
// of the key.
ReportEnd printMissingAssignments(const ClassRecord& record, const SetupRecord& setup,
                                  const ReportJob& job, ReportOutput& output);

}  // namespace svnx
