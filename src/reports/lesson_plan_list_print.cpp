/*
 * Reads the class's course list file and prints it through the print channel. checkLessonPlanList
 * reads it before printing to find out whether there is a list, and printLessonPlanListReport
 * reads it again for the lines themselves. Both readings offer a failed file step again until it
 * succeeds or the teacher gives up.
 */
#include "reports/lesson_plan_list_print.h"

#include <optional>

#include "logic/notes/lesson_plans.h"
#include "logic/reports/lesson_plan_list.h"
#include "platform/keys.h"
#include "reports/channel_report_output.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "services/print_channel.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// The course list file's lines; nothing (lastKey 27) when the teacher gave up.
std::optional<std::vector<std::string>> readCourseList(ProgramContext& ctx) {
    const std::string name = planFileName(ctx.classRecord.className, 0);
    // Filled from inside the retried work, since retryFileWork itself reports only success or
    // giving up.
    std::optional<std::vector<std::string>> lines;
    if (!retryFileWork(ctx, [&] {
            Files& files = *ctx.platform.files;
            if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) != DosError::None)
                return FileAttempt::failed("Cannot access " + ctx.data.dataDirectory);
            auto opened = files.open(name, Access::Read, ctx.settings.shareMode);
            if (!opened.ok()) return FileAttempt::failed("No lesson plans found.");
            const auto bytes = readWholeFile(*opened.value);
            if (!bytes.ok()) return FileAttempt::failed("Cannot read " + name);
            lines = courseListForReport(bytes.value);
            if (!lines) return FileAttempt::failed("No lesson plans found.");
            return FileAttempt::done();
        }))
        return std::nullopt;
    return lines;
}

}  // namespace

std::uint8_t checkLessonPlanList(ProgramContext& ctx, ReportJob& /*job*/) {
    // Reached again by Esc from the question after it: back to the menu.
    if (ctx.toolkit.lastKey == ascii::Esc) return ascii::Esc;
    return readCourseList(ctx) ? ascii::Enter : ascii::Esc;
}

bool printLessonPlanListReport(ProgramContext& ctx, const ReportJob& job) {
    const std::optional<std::vector<std::string>> lines = readCourseList(ctx);
    if (!lines) {
        // Giving up on the file is not a printer failure: the open job is closed and ended, and
        // the answer is true.
        closePrintStream(ctx);
        endPrintJob(ctx);
        return true;
    }
    ChannelReportOutput out(ctx);
    // Only Failed returns here, with the job neither closed nor ended; any other result goes on to
    // both.
    if (printLessonPlanList(ctx.classRecord, ctx.setup, job, *lines, out) == ReportEnd::Failed)
        return false;
    if (!closePrintStream(ctx)) return false;
    endPrintJob(ctx);
    return true;
}

}  // namespace svnx
