/*
 * Runs the whole program on a virtual platform, presses the keys a user would press and checks
 * what reaches the virtual printer or the screen. Runs start at the Edit screens and open the
 * report menu over one small class, except in one test that calls single question steps directly.
 * Expected printer output is not written out here: the report's layout function runs again into a
 * collecting output with the same options, so the path from menu to port is tested, not the look
 * of the pages. Key counts must match the questions asked, or the run stands on another screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/edit_session.h"
#include "logic/classfile/class_file_format.h"
#include "logic/marks/recalculation.h"
#include "logic/reports/assignment_list_report.h"
#include "logic/reports/attendance_report.h"
#include "logic/reports/blank_form_report.h"
#include "logic/reports/class_summary_report.h"
#include "logic/reports/graph_paper_report.h"
#include "logic/reports/lined_paper_report.h"
#include "logic/reports/missing_assignments_report.h"
#include "logic/reports/report_menu_rules.h"
#include "logic/reports/seating_plan_report.h"
#include "logic/reports/student_information_report.h"
#include "reports/listing_report_steps.h"
#include "reports/report_pages_print.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;

// Five students and three tests, some of them missing, with attendance; averages 100, 50, 48,
// 45 and none.
std::unique_ptr<ClassRecord> listingClass() {
    // Each test is its maximum mark and its weight. Student 3 has only 9.6 out of 20, which is 48;
    // student 4 has 4.5 out of 10, which is 45, and the 8 in the third test changes nothing
    // because that test weighs 0.
    auto record = buildClass({{10, 40}, {20, 60}, {10, 0}},
                             {{10, 20, 5}, {5, 10, N}, {N, 9.6f, N}, {4.5f, N, 8}, {N, N, N}});
    record->className = "CHE-3A1";
    record->schoolName = "Hillside School";
    for (int s = 1; s <= 5; ++s) {
        // Students count from 1. Absences rise from 1 to 5 while lates fall from 5 to 1, so a
        // report that swapped the two would show except for student 3, who has 3 of each.
        record->students[s].absences = static_cast<std::int16_t>(s);
        record->students[s].lates = static_cast<std::int16_t>(6 - s);
    }
    // The averages must be derived after the scores are in, since the reports read them from the
    // record.
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

// The Edit screens over the class, with the report menu opened by Alt-R.
struct MenuRun {
    explicit MenuRun(std::unique_ptr<ClassRecord> record,
                     std::function<void(ProgramContext&)> prepare = {}, VirtualOptions options = {})
        : run(std::move(options)) {
        // A lambda holding a unique_ptr could not be copied, so the record moves into a
        // shared_ptr. The program then works on its own copy of the class, made below.
        std::shared_ptr<ClassRecord> shared(record.release());
        run.start([shared, prepare](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            ctx.classRecord = *shared;
            // Runs last, so that a test can override the settings made above.
            if (prepare) prepare(ctx);
            EditSession session(ctx);
            session.open();
            while (session.handleKey(readKey(ctx, false))) {
            }
        });
        run.press(alt('R'));
    }
    void choose(int item) {
        // The bar starts on the report chosen last and wraps after 16. From 12 to 4 this gives (4
        // - 12 + 16) % 16 = 8 presses; adding 16 keeps the remainder from going negative, and
        // choosing the same report again needs none.
        const int downs = (item - run.ctx().reportMenu.lastReport + 16) % 16;
        for (int i = 0; i < downs; ++i) run.press(DOWN);
        run.press(ENTER);
    }
    bool shows(std::string_view text) { return static_cast<bool>(run.find(text)); }
    ProgramRunner run;
};

// Every report of the menu taken with its steps' first answers (the title from the first
// entries of the two lists: "FIRST TERM") prints, after the initialise sequence and the three
// top lines, exactly its pages, and the menu comes back.
TEST(ListingReportsPrint, EachReportGoesThroughTheChannelWithItsStepsFirstAnswers) {
    struct Case {
        ReportItem item;
        int enters;  // the steps' first answers
        bool titled;
        ReportLayout layout;
        std::function<void(ReportJob&)> options;
    };
    // The counts stop at Ready To Print; the Enter that starts the job is pressed separately. An
    // answer that differs from a fresh ReportJob has to be repeated in the last column, as for the
    // class summary, whose first question is answered with yes.
    const std::vector<Case> cases = {
        {ReportItem::Attendance, 8, true, printAttendanceReport, {}},
        {ReportItem::StudentInformation, 7, true, printStudentInformation, {}},
        {ReportItem::MissingAssignments, 7, true, printMissingAssignments, {}},
        {ReportItem::ClassSummary, 7, true, printClassSummary,
         [](ReportJob& j) { j.raiseAverages = true; }},
        {ReportItem::BlankAttendanceForm, 1, false, printBlankForm, {}},
        {ReportItem::BlankSeatingPlan, 3, false, printSeatingPlan, {}},
        {ReportItem::BlankScoreSheet, 1, false, printBlankForm, {}},
        {ReportItem::ListOfAssignments, 5, true, printAssignmentList, {}},
        {ReportItem::GraphPaper, 1, false, printGraphPaper, {}},
        {ReportItem::LinedPaper, 1, false, printLinedPaper, {}},
    };
    for (const Case& c : cases) {
        const int item = static_cast<int>(c.item);
        SCOPED_TRACE(item);
        auto record = listingClass();
        ReportJob job;
        job.reportNumber = c.item;
        job.dateText = "Dec 13, 2026";
        if (c.titled) job.reportTitle = "FIRST TERM";
        if (c.options) c.options(job);
        MenuRun r(std::move(record));
        // Counted once the menu is open, so that the later comparison covers the questions and the
        // printing alone.
        const int bells = r.run.platform().bells();
        r.choose(item);
        for (int i = 0; i < c.enters; ++i) r.run.press(ENTER);
        ASSERT_TRUE(r.shows("Ready To Print")) << r.run.screenText();
        r.run.press(ENTER);
        EXPECT_TRUE(r.shows("Print a Report")) << "back at the menu: " << r.run.screenText();
        EXPECT_EQ(r.run.platform().bells(), bells);
        EXPECT_EQ(r.run.platform().closedPrintJobs("LPT1"), 1);

        const ProgramContext& ctx = r.run.ctx();
        // The title line takes the report's name from the menu text, so the expected job needs the
        // same name before the layout runs.
        job.reportName = reportName(reportMenuItem(c.item).text);
        test_support::CollectingReportOutput out;
        // The layout gets the program's own class and setup as they stand after the job. Without a
        // finished run the bytes would be a partial page and the comparison below would mean
        // nothing.
        ASSERT_EQ(c.layout(ctx.classRecord, ctx.setup, job, out), ReportEnd::Finished);
        EXPECT_EQ(r.run.platform().printed("LPT1"),
                  ctx.setup.printerCodes.initialise + "\r\n\r\n\r\n" + out.bytes);
    }
}

// On the screen a report shows without printer codes and waits for a key; a printer that
// stops taking output takes the error path, and the menu comes back either way.
TEST(ListingReportsPrint, OnTheScreenAndOnAFailingPrinter) {
    {
        MenuRun r(listingClass());
        r.run.press(alt('F'));
        r.run.type("SCRN:");
        r.run.press(ENTER);
        r.choose(4);
        for (int i = 0; i < 8; ++i) r.run.press(ENTER);
        ASSERT_TRUE(r.shows("This report will print to SCRN:")) << r.run.screenText();
        r.run.press(ENTER);
        EXPECT_TRUE(r.shows("ATTENDANCE REPORT")) << r.run.screenText();
        EXPECT_TRUE(r.shows("TOTALS-->"));
        // Printer codes begin with the escape character, so finding none on the screen shows that
        // they were held back.
        EXPECT_FALSE(r.shows("\x1B"));
        r.run.press(ch(' '));
        EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
        EXPECT_FALSE(r.shows("TOTALS-->"));
    }
    VirtualOptions options;
    // The port accepts the start of the job and then refuses, so the failure comes in the middle
    // of the report and not when the channel opens.
    options.printers = {{"LPT1", {VirtualPrinterPort::Behaviour::StopsAfter, 300}}};
    MenuRun r(listingClass(), {}, options);
    r.choose(12);
    for (int i = 0; i < 5; ++i) r.run.press(ENTER);
    ASSERT_TRUE(r.shows("Ready To Print")) << r.run.screenText();
    r.run.press(ENTER);
    EXPECT_TRUE(r.shows("ERROR PRINTING TO LPT1")) << r.run.screenText();
    // A failed job must still be closed, and only once.
    EXPECT_EQ(r.run.platform().closedPrintJobs("LPT1"), 1);
    r.run.press(ch(' '));
    EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
}

// The class summary raises averages for the printed page only: the class is the same after the
// job, whether it ran to its end or was aborted.
TEST(ListingReportsPrint, TheClassSummaryLeavesTheClassAsItWas) {
    for (bool abort : {false, true}) {
        SCOPED_TRACE(abort);
        MenuRun r(listingClass());
        // The encoded file is compared as a whole, so a change to any field that is saved would
        // show, not just to the averages.
        const std::vector<std::uint8_t> before = encodeClassFile(r.run.ctx().classRecord);
        const auto grades = r.run.ctx().classRecord.letterGrades;
        r.choose(7);
        // The band is three points below the pass mark up to one below it. In this class student 3
        // with 48 and student 2 with 50 are raised, while student 4 with 45 is not.
        EXPECT_NE(r.run.row(3).find("Raise an average of 47%-49% to 50% and 50% to 51%?"),
                  std::string::npos)
            << r.run.row(3);
        EXPECT_NE(r.run.row(5).find("[for the report only -- doesn't affect your file.]"),
                  std::string::npos);
        for (int i = 0; i < 7; ++i) r.run.press(ENTER);
        // Both keys are queued at once, so the space is already waiting when the first rows are
        // printed and the job stops early.
        if (abort)
            r.run.pressTogether({ENTER, ch(' ')});
        else
            r.run.press(ENTER);
        ASSERT_TRUE(r.shows("Print a Report")) << r.run.screenText();
        const std::string printed = r.run.platform().printed("LPT1");
        // The note about raised averages must be in the full printout and absent from the aborted
        // one, so one comparison with the flag covers both.
        EXPECT_EQ(printed.find("is a raised") == std::string::npos, abort);
        EXPECT_EQ(encodeClassFile(r.run.ctx().classRecord), before);
        for (int s = 0; s < STUDENT_SLOTS; ++s)
            EXPECT_EQ(r.run.ctx().classRecord.letterGrades[s], grades[s]);
        EXPECT_FALSE(r.run.ctx().classRecord.changesMade);
    }
}

// The own questions of the reports, with Esc going back as each one says.
TEST(ListingReportsPrint, OwnQuestionsAndTheirEscKeys) {
    using Step = std::uint8_t (*)(ProgramContext&, ReportJob&);
    struct Case {
        std::string_view name;
        Step step;
        std::vector<Key> keys;
        std::uint8_t ending;
        std::function<void(const ReportJob&)> check;
    };
    const Case cases[] = {
        {"categories",
         askCategoryChoice,
         {ch('N'), ENTER},
         ascii::Enter,
         [](const ReportJob& j) {
             // N answers the first question and Enter keeps the YES that the second one starts
             // with.
             EXPECT_FALSE(j.includeCategory1);
             EXPECT_TRUE(j.includeCategory2);
         }},
        {"categories: Esc on the second starts again",
         askCategoryChoice,
         {ch('N'), ESC, ENTER, ch('N')},
         ascii::Enter,
         [](const ReportJob& j) {
             // The first answer, N, was dropped by the Esc; the question started again at YES and
             // Enter kept it.
             EXPECT_TRUE(j.includeCategory1);
             EXPECT_FALSE(j.includeCategory2);
         }},
        {"categories: Esc on the first", askCategoryChoice, {ESC}, ascii::Esc, {}},
        {"no descriptions",
         askTestDescriptions,
         {ENTER},
         ascii::Enter,
         [](const ReportJob& j) {
             // Without descriptions the headings question is not asked, and its answer is set to
             // false as well.
             EXPECT_FALSE(j.testDescriptions);
             EXPECT_FALSE(j.headingsPerStudent);
         }},
        {"descriptions, headings by default",
         askTestDescriptions,
         {ch('Y'), ENTER},
         ascii::Enter,
         [](const ReportJob& j) {
             EXPECT_TRUE(j.testDescriptions);
             EXPECT_TRUE(j.headingsPerStudent);
         }},
        {"descriptions without headings",
         askTestDescriptions,
         {ch('Y'), ch('N')},
         ascii::Enter,
         [](const ReportJob& j) {
             EXPECT_TRUE(j.testDescriptions);
             EXPECT_FALSE(j.headingsPerStudent);
         }},
        {"Esc on the headings question goes back",
         askTestDescriptions,
         {ch('Y'), ESC},
         ascii::Esc,
         {}},
        {"seats: defaults",
         askSeatsAcrossAndDeep,
         {ENTER, ENTER},
         ascii::Enter,
         [](const ReportJob& j) {
             // Both numbers start at 7.
             EXPECT_EQ(j.seatsAcross, 7);
             EXPECT_EQ(j.seatsDeep, 7);
         }},
        // Across wraps from 12 to 2 and from 2 to 12; deep from 5 to 12.
        {"seats: wrapping",
         askSeatsAcrossAndDeep,
         {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, ENTER, LEFT, LEFT, LEFT, ENTER},
         ascii::Enter,
         [](const ReportJob& j) {
             // Six steps right from 7 go 8, 9, 10, 11, 12, 2; three steps left from 7 go 6, 5, 12.
             EXPECT_EQ(j.seatsAcross, 2);
             EXPECT_EQ(j.seatsDeep, 12);
         }},
        {"seats: Esc on deep goes back to across",
         askSeatsAcrossAndDeep,
         {LEFT, ENTER, RIGHT, ESC, ENTER, ENTER},
         ascii::Enter,
         [](const ReportJob& j) {
             // Across had been set to 6 and deep to 8 before the Esc. Both are back at 7, so going
             // back forgets the numbers.
             EXPECT_EQ(j.seatsAcross, 7);
             EXPECT_EQ(j.seatsDeep, 7);
         }},
        {"seats: Esc on across", askSeatsAcrossAndDeep, {ESC}, ascii::Esc, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        ProgramRunner run;
        auto result = std::make_shared<std::pair<std::uint8_t, ReportJob>>();
        const Step step = c.step;
        run.start([result, step](ProgramContext& ctx) {
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            result->second.reportName = "Report";
            // Set to the opposite of the default answers, so a true found afterwards must have
            // been written by the step.
            result->second.includeCategory1 = result->second.includeCategory2 = false;
            result->first = step(ctx, result->second);
        });
        // The question being answered has its choice in brackets and capitals; the one still
        // waiting shows both answers plainly.
        if (c.step == askCategoryChoice) {
            EXPECT_EQ(run.text(5, 6, 9), "Homeroom:");
            EXPECT_EQ(run.text(5, 15, 10), " [YES] no ");
            EXPECT_EQ(run.text(5, 28, 12), "Student No.:");
            EXPECT_EQ(run.text(5, 40, 10), "  Yes  No ");
        }
        if (c.step == askSeatsAcrossAndDeep) {
            EXPECT_EQ(run.text(3, 6, 51), "Use arrow keys to select number of seats across: 7 ");
        }
        for (const Key& key : c.keys) run.press(key);
        // The step's result is stored when it returns, so it may be read only after the run has
        // ended.
        ASSERT_TRUE(run.ended()) << run.screenText();
        EXPECT_EQ(result->first, c.ending);
        if (c.check) c.check(result->second);
    }
}

// With test descriptions the report prints condensed and the quality question is passed over;
// without them it is asked. A pass mark of 3 or less has no band to raise: no question.
TEST(ListingReportsPrint, QuestionsAskedOnlyWhereTheyApply) {
    // The printer is given a letter quality sequence, so a missing quality question comes from the
    // descriptions and not from the printer.
    const auto prepare = [](ProgramContext& ctx) {
        ctx.setup.printerCodes.letterQualityOn = "\x1bx1";
        ctx.setup.passMark = 3;
    };
    for (bool descriptions : {false, true}) {
        SCOPED_TRACE(descriptions);
        MenuRun r(listingClass(), prepare);
        r.choose(6);
        r.run.press(ENTER);  // names
        r.run.press(ch(descriptions ? 'Y' : 'N'));
        // This question exists only after a yes to descriptions; an Enter sent without it would
        // answer the date instead.
        if (descriptions) r.run.press(ENTER);            // headings
        r.run.press(ENTER);                              // date
        for (int i = 0; i < 3; ++i) r.run.press(ENTER);  // title
        EXPECT_EQ(r.shows("Print in Near Letter Quality (NLQ)?"), !descriptions)
            << r.run.screenText();
    }
    MenuRun r(listingClass(), prepare);
    r.choose(7);
    // With a pass mark of 50 the band starts at 47; with 3 it would start at 0. The step is
    // skipped, and the next question is the first one seen.
    EXPECT_TRUE(r.shows("Print Student Number instead of Name?")) << r.run.screenText();
    EXPECT_FALSE(r.shows("Raise an average"));
    // Going back also passes over the skipped step, so a single Esc leaves the questions.
    r.run.press(ESC);
    EXPECT_TRUE(r.shows("Print a Report")) << "Esc on the first question asked: the menu";
}

}  // namespace
}  // namespace svnx
