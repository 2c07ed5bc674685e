// Graph paper: a grid of 40 columns by 55 rows in condensed print, one sheet per copy.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// Prints every copy. The channel is opened before and ended after by the caller;
// output.groupDone() is asked after each line.
ReportEnd printGraphPaper(const ClassRecord& record, const SetupRecord& setup, const ReportJob& job,
                          ReportOutput& output);

}  // namespace svnx
