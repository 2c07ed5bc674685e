/*
 * Runs the question chains of two student reports and prints the result. Each chain is a loop over
 * a step number: a step asks its question, stores the answer in the job, the options, the
 * selection or the comments, and names the step to go to next. Steps can be passed more than once,
 * so several of them first reset what an earlier pass left. The print channel is opened only when
 * the chain is done, and the page printers then read the collected answers.
 */
#include "reports/student_reports_print.h"

#include <memory>

#include "logic/reports/individual_report.h"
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

// Without a letter quality code in the printer setup there is no choice to offer.
bool qualityAsked(const ProgramContext& ctx) {
    return !ctx.setup.printerCodes.letterQualityOn.empty();
}

// Opens the channel and prints the pages; the error path when the destination stopped.
template <class PrintPages>
void printThroughChannel(ProgramContext& ctx, PrintQuality quality, PrintPages printPages) {
    if (openPrintChannel(ctx, -1, static_cast<int>(quality)) == ascii::Esc) return;
    ChannelReportOutput out(ctx);
    // Closing counts as part of printing, so an error that shows up only then also takes the
    // failure path. After failed pages the close is not tried here, since reportPrintFailed closes
    // the job itself; endPrintJob belongs to the good ending alone.
    if (printPages(out) == ReportEnd::Failed || !closePrintStream(ctx)) {
        reportPrintFailed(ctx);
        return;
    }
    endPrintJob(ctx);
}

// A yes/no question of the individual grade report on a cleared screen, with an optional
// second line under it (the prompt follows the last line).
std::uint8_t askQuestion(ProgramContext& ctx, const ReportJob& job, std::string_view first,
                         std::string_view second, bool& yes, bool clear = true) {
    if (clear) clearStepScreen(ctx, job);
    if (second.empty()) return askYesNoStep(ctx, STEP_QUESTION_ROW, first, yes);
    stepLine(ctx, STEP_QUESTION_ROW, first);
    putText(ctx, STEP_QUESTION_ROW + 1, STEP_TEXT_COL, second,
            colourAttr(ctx, Role::White, Role::Blue));
    // Leaves the same one-column gap before the prompt as askYesNoStep does.
    locate(ctx, STEP_QUESTION_ROW + 1, STEP_TEXT_COL + static_cast<int>(second.size()) + 1);
    return askYesNo(ctx, yes, Role::Blue, Role::Red);
}

}  // namespace

void printProgressReport(ProgramContext& ctx, ReportJob job) {
    auto selection = std::make_unique<StudentSelection>();
    auto comments = std::make_unique<TaggedComments>();
    const std::uint8_t chosen = selectStudents(ctx, job, *selection);
    // Enter with no student marked ends the report just as Esc does.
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
                // Passing over the question leaves job.quality as the menu set it.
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
    // The lambda may hold references to these locals because the printing runs to its end inside
    // this call.
    printThroughChannel(ctx, job.quality, [&](ReportOutput& out) {
        return printProgressPages(ctx.classRecord, ctx.setup, job, *selection, *comments, out);
    });
}

void printIndividualReport(ProgramContext& ctx, ReportJob job) {
    auto selection = std::make_unique<StudentSelection>();
    auto comments = std::make_unique<TaggedComments>();
    IndividualOptions o;
    const ClassRecord& record = ctx.classRecord;
    // The title step replaces job.reportName, so the menu's name is kept here to be put back.
    const std::string menuName = job.reportName;

    enum Step {
        Students,
        Comments,
        Range,
        Layout,
        Several,
        Grade,
        Averages,
        Attendance,
        Figures,
        Signature,
        Date,
        Title,
        Quality,
        Copies,
        Done
    };
    int step = Students;
    while (step != Done) {
        switch (step) {
            case Students: {
                const std::uint8_t key = selectStudents(ctx, job, *selection);
                if (key == ascii::Esc || selection->count == 0) return;
                step = Comments;
                break;
            }
            case Comments: {
                bool yes = false;
                clearStepScreen(ctx, job);
                putText(ctx, STEP_QUESTION_ROW + 2, STEP_TEXT_COL,
                        "[Choosing YES forces one report per page.]",
                        colourAttr(ctx, Role::White, Role::Blue));
                // The last argument keeps askQuestion from clearing the screen, which would wipe
                // the note just drawn.
                if (askQuestion(ctx, job, "Include progress report comments?", {}, yes, false) ==
                    ascii::Esc) {
                    step = Students;
                    break;
                }
                o.includeComments = yes;
                *comments = TaggedComments{};
                // The tags have just been emptied, so a No after an earlier Yes leaves none
                // behind. Giving up on the comment screen ends the whole report, not only this
                // step.
                if (yes && !tagComments(ctx, job, *selection, *comments)) return;
                step = Range;
                break;
            }
            case Range:
                step = askTestRange(ctx, job) == ascii::Esc ? Students : Layout;
                break;
            case Layout:
                // Asks nothing: the layout follows once both the comments answer and the range are
                // known. The range counts both its ends, so tests 4 to 9 make 6.
                o.commentLayout =
                    commentLayoutFor(o.includeComments, job.lastTest - job.firstTest + 1);
                step = Several;
                break;
            case Several: {
                // Cleared first, so that a Yes from an earlier pass does not survive when the
                // question is no longer due. It is asked only for a short range, more than one
                // student and no comments, since comments force one report per page.
                o.severalPerPage = false;
                const int n = job.lastTest - job.firstTest + 1;
                if (n <= SEVERAL_PER_PAGE_UP_TO && selection->count > 1 && !o.includeComments) {
                    bool yes = true;
                    if (askQuestion(
                            ctx, job,
                            "There is enough room to print multiple individual reports per page",
                            "with a reduced header.  Print multiple reports per page?",
                            yes) == ascii::Esc) {
                        step = Range;
                        break;
                    }
                    o.severalPerPage = yes;
                }
                step = Grade;
                break;
            }
            case Grade:
                // Asked when the range runs to the last test or comments are included. With 12
                // tests, a range of 3 to 8 and no comments it is passed over, and the job keeps
                // the grade format it has.
                if (job.lastTest == record.testCount || o.includeComments) {
                    if (askGradeFormat(ctx, job) == ascii::Esc) {
                        step = Range;
                        break;
                    }
                }
                step = Averages;
                break;
            case Averages: {
                std::string question = "Include test averages and class average?";
                // The class average is offered only when the range reaches the last test. The
                // first 21 characters are "Include test averages", so the short form reads
                // "Include test averages?"; a change of wording has to change the 21 too.
                if (job.lastTest != record.testCount) question = question.substr(0, 21) + "?";
                bool yes = true;
                if (askQuestion(ctx, job, question, {}, yes) == ascii::Esc) {
                    step = Range;
                    break;
                }
                o.includeAverages = yes;
                // Descriptions are asked about only after a Yes to averages, so a No has to clear
                // an earlier Yes; the quality step reads this flag.
                o.includeDescriptions = false;
                if (yes) {
                    bool descriptions = true;
                    if (askYesNoStep(ctx, STEP_QUESTION_ROW + 2,
                                     "Include test/assignment descriptions?",
                                     descriptions) == ascii::Esc) {
                        step = Range;
                        break;
                    }
                    o.includeDescriptions = descriptions;
                }
                step = Attendance;
                break;
            }
            case Attendance: {
                bool yes = true;
                if (askQuestion(ctx, job, "Include attendance figures in this report?", {}, yes) ==
                    ascii::Esc) {
                    step = Averages;
                    break;
                }
                o.includeAttendance = yes;
                step = yes ? Figures : Signature;
                break;
            }
            case Figures:
                step = askAttendanceFigures(ctx, job) == ascii::Esc ? Layout : Signature;
                break;
            case Signature:
                if (!o.includeComments) {
                    // Without comments no signature line is asked for, so one left from an earlier
                    // pass is removed.
                    job.signatureLine.clear();
                    step = Date;
                    break;
                }
                if (askSignatureLine(ctx, job) == ascii::Esc) {
                    step = o.includeAttendance ? Figures : Signature;
                    break;
                }
                step = Date;
                break;
            case Date:
                step = askDateText(ctx, job) == ascii::Esc ? Attendance : Title;
                break;
            case Title:
                // Undoes what an earlier pass may have set. Several reports per page go on with
                // the menu's name and no built title; otherwise the name becomes GRADE REPORT,
                // which the title box then shows.
                job.reportName = menuName;
                job.reportTitle.clear();
                if (o.severalPerPage) {
                    step = Quality;
                    break;
                }
                job.reportName = "GRADE REPORT";
                step = buildReportTitle(ctx, job) == ascii::Esc ? Date : Quality;
                break;
            case Quality:
                // Descriptions force draft quality without asking, as does a setup with no letter
                // quality code.
                if (o.includeDescriptions || !qualityAsked(ctx)) {
                    job.quality = PrintQuality::Draft;
                    step = Copies;
                    break;
                }
                if (askQuality(ctx, job) == ascii::Esc) {
                    // With several reports per page the title step asks nothing and moves straight
                    // on to this one, so Esc sent there would come back to the same question; it
                    // goes to attendance instead.
                    step = o.severalPerPage ? Attendance : Title;
                    break;
                }
                step = Copies;
                break;
            case Copies:
                if (askCopies(ctx, job) == ascii::Esc) {
                    // Avoids the title step for the same reason as Esc on the quality question.
                    step = o.severalPerPage ? Attendance : Title;
                    break;
                }
                step = Done;
                break;
            default:
                step = Done;
        }
    }
    printThroughChannel(ctx, job.quality, [&](ReportOutput& out) {
        return printIndividualPages(record, ctx.setup, job, o, *selection, *comments, out);
    });
}

}  // namespace svnx
