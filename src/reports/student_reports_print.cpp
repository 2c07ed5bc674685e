#include "reports/student_reports_print.h"

#include <memory>

#include "logic/reports/progress_report.h"
#include "reports/channel_report_output.h"
#include "reports/report_option_steps.h"
#include "reports/report_runner.h"
#include "reports/report_step_screen.h"
#include "reports/student_report_steps.h"
#include "services/print_channel.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

bool qualityAsked(const ProgramContext& ctx) {
    return !ctx.setup.printerCodes.letterQualityOn.empty();
}

// Opens the channel and prints the pages; the error path when the destination stopped.
template <class PrintPages>
void printThroughChannel(ProgramContext& ctx, PrintQuality quality, PrintPages printPages) {
    if (openPrintChannel(ctx, -1, static_cast<int>(quality)) == ascii::Esc) return;
    ChannelReportOutput out(ctx);
    if (printPages(out) == ReportEnd::Failed || !closePrintStream(ctx)) {
        reportPrintFailed(ctx);
        return;
    }
    endPrintJob(ctx);
}

}  // namespace

void printProgressReport(ProgramContext& ctx, ReportJob job) {
    auto selection = std::make_unique<StudentSelection>();
    auto comments = std::make_unique<TaggedComments>();
    const std::uint8_t chosen = selectStudents(ctx, job, *selection);
    if (chosen == ascii::Esc || selection->count == 0) return;
    if (!tagComments(ctx, job, *selection, *comments)) return;

    // The steps after the comments; Esc on the date leaves the report (and its tags).
    enum Step { Date, Figures, Grade, Signature, Title, Quality, Copies, Done };
    int step = Date;
    while (step != Done) {
        switch (step) {
            case Date:
                if (askDateText(ctx, job) == ascii::Esc) return;
                step = Figures;
                break;
            case Figures:
                step = askAttendanceFigures(ctx, job) == ascii::Esc ? Date : Grade;
                break;
            case Grade:
                step = askGradeFormat(ctx, job) == ascii::Esc ? Figures : Signature;
                break;
            case Signature:
                step = askSignatureLine(ctx, job) == ascii::Esc ? Grade : Title;
                break;
            case Title:
                step = buildReportTitle(ctx, job) == ascii::Esc ? Signature : Quality;
                break;
            case Quality:
                if (!qualityAsked(ctx)) {
                    step = Copies;
                    break;
                }
                step = askQuality(ctx, job) == ascii::Esc ? Title : Copies;
                break;
            case Copies:
                step = askCopies(ctx, job) == ascii::Esc ? Title : Done;
                break;
            default:
                step = Done;
        }
    }
    printThroughChannel(ctx, job.quality, [&](ReportOutput& out) {
        return printProgressPages(ctx.classRecord, ctx.setup, job, *selection, *comments, out);
    });
}

}  // namespace svnx
