#include "reports/report_pages_print.h"

#include "reports/channel_report_output.h"
#include "services/print_channel.h"

namespace svnx {

bool printReportPages(ProgramContext& ctx, const ReportJob& job, ReportLayout layout) {
    ChannelReportOutput out(ctx);
    if (layout(ctx.classRecord, ctx.setup, job, out) == ReportEnd::Failed) return false;
    // A destination that fails only as the job closes (a print command that exits with an
    // error, a PDF that cannot be written) fails the report too.
    if (!closePrintStream(ctx)) return false;
    endPrintJob(ctx);
    return true;
}

}  // namespace svnx
