// The list of assignments: every recorded test with its description, date, maximum score,
// weight (when averaging is weighted), test average and the standard deviation of its
// percentages, 45 to a page in condensed print, with the class average at the end.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// Prints every copy. The channel is opened before and ended after by the caller;
// output.groupDone() is asked before each test.
ReportEnd printAssignmentList(const ClassRecord& record, const SetupRecord& setup,
                              const ReportJob& job, ReportOutput& output);

}  // namespace svnx
