// The two gradebook reports: the whole mark book as a wide condensed table, one row per online
// student and one column group per test, with the test averages and the class average at the
// foot of each page. Report 1 shows nine tests per page with raw score and percentage, report 2
// fourteen with the percentage only. Tests beyond one page go on pages across; students beyond
// 39 go on further pages in blocks of 39 (P.1a, P.1b, ...).
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// Prints every copy of gradebook report 1 or 2 (job.reportNumber) over tests job.firstTest to
// job.lastTest (clipped to the recorded tests), with the teacher's name and the printer codes
// of the setup, the student number in place of the name when job.useStudentNumber is set, and
// job.dateText in the page header. Reads the marks the calculator left in the record.
//
// The channel is opened before (with no top margin, in draft) and ended after by the caller;
// this writes the pages only. Before each student row it asks output.groupDone() and stops at
// once on false (Aborted); it stops at the first text() or control() that returns false
// (Failed).
ReportEnd printGradebookReport(const ClassRecord& record, const SetupRecord& setup,
                               const ReportJob& job, ReportOutput& output);

}  // namespace svnx
