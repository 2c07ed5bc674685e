// The blank seating plan: a grid of empty seats drawn in condensed print, in bands down the
// page (seats across) with seats side by side in each band (seats deep), headed by the
// teacher's and the class's names.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// Prints every copy for job.seatsAcross (2..12) and job.seatsDeep (5..12). The channel is
// opened before and ended after by the caller; output.groupDone() is asked before each band.
ReportEnd printSeatingPlan(const ClassRecord& record, const SetupRecord& setup,
                           const ReportJob& job, ReportOutput& output);

}  // namespace svnx
