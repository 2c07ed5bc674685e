// The class summary: each online student's average and letter grade (and absences when any
// student has some), 40 to a page, with the class average, the standard deviation and the
// failing students at the end. Averages just below the pass mark can be raised for the printed
// page: the raised figures are worked out aside for the job, and the class record is only read.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// Prints every copy (job.raiseAverages raises the band below setup.passMark). The channel is
// opened before and ended after by the caller; output.groupDone() is asked before each
// student.
ReportEnd printClassSummary(const ClassRecord& record, const SetupRecord& setup,
                            const ReportJob& job, ReportOutput& output);

}  // namespace svnx
