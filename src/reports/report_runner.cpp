#include "reports/report_runner.h"

#include <string>

#include "logic/reports/print_output.h"
#include "logic/reports/report_menu_rules.h"
#include "logic/reports/report_option_rules.h"
#include "reports/gradebook_csv.h"
#include "reports/gradebook_print.h"
#include "reports/lesson_plan_list_print.h"
#include "reports/report_option_steps.h"
#include "reports/report_step_screen.h"
#include "services/print_channel.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using OptionStep = std::uint8_t (*)(ProgramContext&, ReportJob&);
using Asked = bool (*)(const ProgramContext&);

bool always(const ProgramContext& /*ctx*/) {
    return true;
}
bool withStudentNumbers(const ProgramContext& ctx) {
    return studentNumberAsked(ctx.setup);
}
bool withLetterQuality(const ProgramContext& ctx) {
    return !ctx.setup.printerCodes.letterQualityOn.empty();
}

struct StepEntry {
    ReportStep step;
    OptionStep run;
    Asked asked;
};
// The shared steps; the steps of one report's own screens come with those reports.
constexpr StepEntry OPTION_STEPS[] = {
    {ReportStep::TestRange, askTestRange, always},
    {ReportStep::StudentNumber, askStudentNumber, withStudentNumbers},
    {ReportStep::DateText, askDateText, always},
    {ReportStep::AttendanceFigures, askAttendanceFigures, always},
    {ReportStep::GradeFormat, askGradeFormat, always},
    {ReportStep::SignatureLine, askSignatureLine, always},
    {ReportStep::Title, buildReportTitle, always},
    {ReportStep::Quality, askQuality, withLetterQuality},
    {ReportStep::Copies, askCopies, always},
    {ReportStep::LessonPlanListRead, checkLessonPlanList, always},
};

const StepEntry* stepEntry(ReportStep step) {
    for (const StepEntry& entry : OPTION_STEPS)
        if (entry.step == step) return &entry;
    return nullptr;
}

// The reports whose pages can be printed, with the function that prints them.
using ReportPrinter = bool (*)(ProgramContext&, const ReportJob&);
struct PrinterEntry {
    ReportItem item;
    ReportPrinter print;
};
constexpr PrinterEntry REPORT_PRINTERS[] = {
    {ReportItem::Gradebook1, printGradebook},
    {ReportItem::Gradebook2, printGradebook},
    {ReportItem::LessonPlanList, printLessonPlanListReport},
};

ReportPrinter printerOf(ReportItem item) {
    for (const PrinterEntry& entry : REPORT_PRINTERS)
        if (entry.item == item) return entry.print;
    return nullptr;
}

void showRefusal(ProgramContext& ctx, ReportRefusal refusal) {
    setMessage(ctx, {UNAVAILABLE_LINE, refusalReason(refusal)});
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
    click(ctx);
}

// Runs the chain's steps, Esc going back one step; false when Esc left the first step. A step
// that is not asked of this class or printer is passed over in the direction of travel.
bool runSteps(ProgramContext& ctx, const StepChain& chain, ReportJob& job) {
    const int count = static_cast<int>(chain.steps.size());
    int i = 0;
    int direction = 1;
    while (i < count) {
        if (i < 0) return false;
        const StepEntry* entry = stepEntry(chain.steps[static_cast<std::size_t>(i)]);
        if (entry == nullptr || !entry->asked(ctx)) {
            i += direction;
            continue;
        }
        direction = entry->run(ctx, job) == ascii::Esc ? -1 : 1;
        i += direction;
    }
    return i >= count;
}

}  // namespace

std::optional<ReportJob> collectReportJob(ProgramContext& ctx, ReportItem item,
                                          const ReportJob& base) {
    const ClassRecord& record = ctx.classRecord;
    const ReportData data{record.onlineCount, record.testCount, !ctx.comments[1].empty()};
    if (const std::optional<ReportRefusal> refusal = reportRefusal(item, data)) {
        showRefusal(ctx, *refusal);
        return std::nullopt;
    }
    if (printerOf(item) == nullptr) {  // its pages come later
        beep(ctx, false);
        return std::nullopt;
    }
    ReportJob job = base;
    job.reportNumber = item;
    job.reportName = reportName(reportMenuItem(item).text);
    job.firstTest = 1;
    job.lastTest = record.testCount;
    drawReportTitle(ctx, job.reportName);

    const StepChain& chain = stepChainOf(item);
    if (!runSteps(ctx, chain, job)) return std::nullopt;
    if (chain.quality == QualityRule::Draft) job.quality = PrintQuality::Draft;
    return job;
}

void runReport(ProgramContext& ctx, ReportItem item, const ReportJob& base) {
    const std::optional<ReportJob> job = collectReportJob(ctx, item, base);
    if (!job) return;
    const bool gradebook = item == ReportItem::Gradebook1 || item == ReportItem::Gradebook2;
    if (gradebook && isCsvFileName(ctx.print.destination)) {
        writeGradebookCsv(ctx, *job);  // a table for a spreadsheet, not printed pages
        return;
    }
    const StepChain& chain = stepChainOf(item);
    if (openPrintChannel(ctx, chain.topMargin, static_cast<int>(job->quality)) == ascii::Esc)
        return;
    if (!printerOf(item)(ctx, *job)) reportPrintFailed(ctx);
}

void reportPrintFailed(ProgramContext& ctx) {
    closePrintStream(ctx);
    restoreScreen(ctx, 3);  // the screen under "Printing..."
    setBoxShowing(ctx, false);
    ctx.print.toScreen = false;
    errorBox(ctx, {"ERROR PRINTING TO " + ctx.print.destination.substr(0, MAX_DESTINATION),
                   "Press any key to return to Report menu."});
}

}  // namespace svnx
