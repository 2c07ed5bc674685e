#include "reports/gradebook_print.h"

#include "logic/reports/gradebook_report.h"
#include "reports/channel_report_output.h"
#include "services/print_channel.h"

namespace svnx {

bool printGradebook(ProgramContext& ctx, const ReportJob& job) {
    ChannelReportOutput out(ctx);
    if (printGradebookReport(ctx.classRecord, ctx.setup, job, out) == ReportEnd::Failed)
        return false;
    // A destination that fails only as the job closes (a print command that exits with an
    // error, a PDF that cannot be written) fails the report too.
    if (!closePrintStream(ctx)) return false;
    endPrintJob(ctx);  // the whole report, or as far as the abort key let it go
    return true;
}

}  // namespace svnx
