/*
 * Takes a report chosen in the menu from its first check to its printed pages. Tables tie report
 * steps to the functions that ask them and reports to the functions that print them, and the
 * report's step chain gives the order of the questions. A report is first checked for data, then
 * its job is filled by the steps, and only then is the print channel opened and the printer
 * function called. Reports with their own steps branch off after the data check, and a gradebook
 * sent to a CSV file branches off before the channel is opened.
 */
#include "reports/report_runner.h"

#include <string>

#include "logic/reports/assignment_list_report.h"
#include "logic/reports/attendance_report.h"
#include "logic/reports/blank_form_report.h"
#include "logic/reports/class_summary_report.h"
#include "logic/reports/graph_paper_report.h"
#include "logic/reports/lined_paper_report.h"
#include "logic/reports/missing_assignments_report.h"
#include "logic/reports/print_output.h"
#include "logic/reports/report_menu_rules.h"
#include "logic/reports/report_option_rules.h"
#include "logic/reports/seating_plan_report.h"
#include "logic/reports/student_information_report.h"
#include "reports/gradebook_csv.h"
#include "reports/gradebook_print.h"
#include "reports/lesson_plan_list_print.h"
#include "reports/listing_report_steps.h"
#include "reports/report_option_steps.h"
#include "reports/report_pages_print.h"
#include "reports/report_step_screen.h"
#include "reports/student_reports_print.h"
#include "services/print_channel.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using OptionStep = std::uint8_t (*)(ProgramContext&, ReportJob&);
using Asked = bool (*)(const ProgramContext&, const ReportJob&);

// Gives steps without a condition an entry of the same shape, so runSteps can call asked without
// testing for null.
bool always(const ProgramContext& /*ctx*/, const ReportJob& /*job*/) {
    return true;
}
bool withStudentNumbers(const ProgramContext& ctx, const ReportJob& /*job*/) {
    return studentNumberAsked(ctx.setup);
}
// Missing assignments with test descriptions print condensed: no quality to choose.
bool withLetterQuality(const ProgramContext& ctx, const ReportJob& job) {
    return !ctx.setup.printerCodes.letterQualityOn.empty() && !job.testDescriptions;
}
bool withRaiseBand(const ProgramContext& ctx, const ReportJob& /*job*/) {
    return raisingAsked(ctx);
}

// Ties a step to its question and to the test for whether it applies. The order of the table has
// no effect on the order of the questions, which comes from the report's chain.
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
    {ReportStep::CategoryChoice, askCategoryChoice, always},
    {ReportStep::TestDescriptions, askTestDescriptions, always},
    {ReportStep::AverageRaising, askAverageRaising, withRaiseBand},
    {ReportStep::SeatsAcrossAndDeep, askSeatsAcrossAndDeep, always},
    {ReportStep::LessonPlanListRead, checkLessonPlanList, always},
};

const StepEntry* stepEntry(ReportStep step) {
    for (const StepEntry& entry : OPTION_STEPS)
        if (entry.step == step) return &entry;
    // A step without an entry is no error: runSteps passes over it.
    return nullptr;
}

// The reports whose pages can be printed, with the function that prints them.
using ReportPrinter = bool (*)(ProgramContext&, const ReportJob&);
struct PrinterEntry {
    ReportItem item;
    ReportPrinter print;
};
// The two gradebooks share a printer function, as do the blank attendance form and the score
// sheet; the job's reportNumber tells them which report is wanted. printPagesOf gives a page
// layout the signature this table needs.
constexpr PrinterEntry REPORT_PRINTERS[] = {
    {ReportItem::Gradebook1, printGradebook},
    {ReportItem::Gradebook2, printGradebook},
    {ReportItem::Attendance, printPagesOf<printAttendanceReport>},
    {ReportItem::StudentInformation, printPagesOf<printStudentInformation>},
    {ReportItem::MissingAssignments, printPagesOf<printMissingAssignments>},
    {ReportItem::ClassSummary, printPagesOf<printClassSummary>},
    {ReportItem::BlankAttendanceForm, printPagesOf<printBlankForm>},
    {ReportItem::BlankSeatingPlan, printPagesOf<printSeatingPlan>},
    {ReportItem::BlankScoreSheet, printPagesOf<printBlankForm>},
    {ReportItem::ListOfAssignments, printPagesOf<printAssignmentList>},
    {ReportItem::GraphPaper, printPagesOf<printGraphPaper>},
    {ReportItem::LinedPaper, printPagesOf<printLinedPaper>},
    {ReportItem::LessonPlanList, printLessonPlanListReport},
};

ReportPrinter printerOf(ReportItem item) {
    for (const PrinterEntry& entry : REPORT_PRINTERS)
        if (entry.item == item) return entry.print;
    // collectReportJob relies on null here to turn a report away before asking anything.
    return nullptr;
}

// The reports that run a chain of their own (choosing students, comments, questions of their
// own) and print themselves.
using ReportWithOwnSteps = void (*)(ProgramContext&, ReportJob);
struct OwnStepsEntry {
    ReportItem item;
    ReportWithOwnSteps run;
};
// These reports are not in REPORT_PRINTERS, so runReport must look here first; collectReportJob
// would refuse them with a beep.
constexpr OwnStepsEntry OWN_STEP_REPORTS[] = {
    {ReportItem::Progress, printProgressReport},
    {ReportItem::IndividualGradeReport, printIndividualReport},
};

ReportWithOwnSteps ownStepsOf(ReportItem item) {
    for (const OwnStepsEntry& entry : OWN_STEP_REPORTS)
        if (entry.item == item) return entry.run;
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
    // Signed, because Esc at step 0 takes it to -1, which the next pass reports as false. In a
    // chain of three whose middle step is not asked, Enter at 0 goes by way of 1 to 2, and Esc at
    // 2 goes back by way of 1 to 0.
    int i = 0;
    int direction = 1;
    while (i < count) {
        if (i < 0) return false;
        const StepEntry* entry = stepEntry(chain.steps[static_cast<std::size_t>(i)]);
        // Tested again on each visit with the job as it stands, since an earlier answer can switch
        // a later step off: asking for test descriptions removes the quality question.
        if (entry == nullptr || !entry->asked(ctx, job)) {
            i += direction;
            continue;
        }
        direction = entry->run(ctx, job) == ascii::Esc ? -1 : 1;
        i += direction;
    }
    // An empty chain, or one with no step that applies, also ends here and counts as completed.
    return i >= count;
}

// False, after saying why, when the report has nothing to print.
bool reportAvailable(ProgramContext& ctx, ReportItem item) {
    const ClassRecord& record = ctx.classRecord;
    // The facts about the class that reportRefusal judges by, gathered here so that the rule
    // itself needs no screen or context.
    const ReportData data{record.onlineCount, record.testCount, !ctx.comments[1].empty()};
    if (const std::optional<ReportRefusal> refusal = reportRefusal(item, data)) {
        showRefusal(ctx, *refusal);
        return false;
    }
    return true;
}

// The job a report starts from, its name in the title bar.
ReportJob startedJob(ProgramContext& ctx, ReportItem item, const ReportJob& base) {
    ReportJob job = base;
    job.reportNumber = item;
    job.reportName = reportName(reportMenuItem(item).text);
    // The range starts as the whole list of tests, so a report whose chain has no test range step
    // covers them all. With no tests it is 1 to 0, an empty range.
    job.firstTest = 1;
    job.lastTest = ctx.classRecord.testCount;
    drawReportTitle(ctx, job.reportName);
    return job;
}

}  // namespace

std::optional<ReportJob> collectReportJob(ProgramContext& ctx, ReportItem item,
                                          const ReportJob& base) {
    // Checked before the title bar changes or a question is asked, so a refused report leaves no
    // trace but its message.
    if (!reportAvailable(ctx, item)) return std::nullopt;
    if (printerOf(item) == nullptr) {  // its pages come later
        beep(ctx, false);
        return std::nullopt;
    }
    ReportJob job = startedJob(ctx, item, base);

    const StepChain& chain = stepChainOf(item);
    if (!runSteps(ctx, chain, job)) return std::nullopt;
    // Comes after the steps so that the chain's rule wins over a quality brought in with base or
    // set by a step.
    if (chain.quality == QualityRule::Draft) job.quality = PrintQuality::Draft;
    return job;
}

void runReport(ProgramContext& ctx, ReportItem item, const ReportJob& base) {
    if (const ReportWithOwnSteps own = ownStepsOf(item)) {
        if (reportAvailable(ctx, item)) own(ctx, startedJob(ctx, item, base));
        return;
    }
    const std::optional<ReportJob> job = collectReportJob(ctx, item, base);
    if (!job) return;
    const bool gradebook = item == ReportItem::Gradebook1 || item == ReportItem::Gradebook2;
    // The name of the destination decides this, and the options have been asked by then. No print
    // channel is opened on this path.
    if (gradebook && isCsvFileName(ctx.print.destination)) {
        writeGradebookCsv(ctx, *job);  // a table for a spreadsheet, not printed pages
        return;
    }
    const StepChain& chain = stepChainOf(item);
    // Opened only now because it needs the chosen quality. Esc here ends the report quietly,
    // without the error box.
    if (openPrintChannel(ctx, chain.topMargin, static_cast<int>(job->quality)) == ascii::Esc)
        return;
    // The lookup cannot give null here: collectReportJob returns no job for a report without a
    // printer function.
    if (!printerOf(item)(ctx, *job)) reportPrintFailed(ctx);
}

// The error path for a printer function that returned false. The stream is closed first; when the
// failure came from closing it in printReportPages, this is a second close.
void reportPrintFailed(ProgramContext& ctx) {
    closePrintStream(ctx);
    restoreScreen(ctx, 3);  // the screen under "Printing..."
    // The box went with the restored screen, so the record of it has to be cleared as well.
    setBoxShowing(ctx, false);
    ctx.print.toScreen = false;
    // Shown after the restore, which would otherwise wipe it. Only the text is cut to
    // MAX_DESTINATION characters; the destination itself stays, so a redirect still holds for the
    // next report.
    errorBox(ctx, {"ERROR PRINTING TO " + ctx.print.destination.substr(0, MAX_DESTINATION),
                   "Press any key to return to Report menu."});
}

}  // namespace svnx
