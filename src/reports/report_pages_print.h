// A report whose pages are a layout over ReportOutput, printed as the report menu prints it:
// called with the job collected by the option steps and the print channel open.
#pragma once

#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"
#include "services/program_context.h"

namespace svnx {

using ReportLayout = ReportEnd (*)(const ClassRecord&, const SetupRecord&, const ReportJob&,
                                   ReportOutput&);

// Prints the layout's pages and ends the job (endPrintJob), or stops at the teacher's abort
// key. False when the destination stopped taking output or failed as the job closed: the
// caller takes the error path (reportPrintFailed).
bool printReportPages(ProgramContext& ctx, const ReportJob& job, ReportLayout layout);

template <ReportLayout Layout>
bool printPagesOf(ProgramContext& ctx, const ReportJob& job) {
    return printReportPages(ctx, job, Layout);
}

}  // namespace svnx
