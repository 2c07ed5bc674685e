// Student information: each online student with the values of the two optional categories
// the teacher chose, 45 students to a page, and the number of students at the end. With
// neither category chosen it is a roster with two blank underlined fields per student.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// Prints every copy (job.includeCategory1 and job.includeCategory2 choose the columns). The
// channel is opened before and ended after by the caller; output.groupDone() is asked before
// each student.
ReportEnd printStudentInformation(const ClassRecord& record, const SetupRecord& setup,
                                  const ReportJob& job, ReportOutput& output);

}  // namespace svnx
