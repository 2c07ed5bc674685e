// The blank attendance form and the blank score sheet: a row of empty cells for each online
// student (28 narrow cells for attendance, 14 wide ones for scores), 40 students to a page, with
// blank rows below for students still to come.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// Prints every copy of the form job.reportNumber names (blank attendance form or blank score
// sheet), without a title. The channel is opened before and ended after by the caller;
// output.groupDone() is asked before each student.
ReportEnd printBlankForm(const ClassRecord& record, const SetupRecord& setup, const ReportJob& job,
                         ReportOutput& output);

}  // namespace svnx
