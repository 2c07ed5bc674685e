// The attendance report: each online student's absences, unauthorised absences and times late
// (the figures the teacher chose), 45 students to a page, with the class totals at the end.
// With no figure chosen it is a roster with a short underlined field per student.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// Prints every copy. The channel is opened before and ended after by the caller; this writes
// the pages only, asking output.groupDone() before each student (Aborted on false) and stopping
// at the first refused output (Failed).
ReportEnd printAttendanceReport(const ClassRecord& record, const SetupRecord& setup,
                                const ReportJob& job, ReportOutput& output);

}  // namespace svnx
