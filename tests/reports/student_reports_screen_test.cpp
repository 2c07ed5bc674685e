#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "logic/marks/recalculation.h"
#include "logic/reports/individual_report.h"
#include "logic/reports/progress_report.h"
#include "logic/reports/report_option_rules.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;

// Stock comment n reads "Comment n" followed by dots to 40 characters for every fifth.
std::string stockComment(int n) {
    std::string text = "Comment " + std::to_string(n);
    if (n % 5 == 0) text += std::string(40 - text.size(), '.');
    return text;
}

// Three students with marks on two tests; 47 of them when `students` says so.
std::unique_ptr<ClassRecord> classOf(int students) {
    auto record = buildClass(
        {{10, 1}, {20, 1}},
        test_support::ScoreRows(static_cast<std::size_t>(students), std::vector<float>{8, 15}));
    record->className = "CHE-3A1";
    record->schoolName = "Hillside School";
    for (int s = 1; s <= students; ++s)
        record->students[s].name = "Pupil" + std::to_string(s) + ", Ann";
    record->students[2].absences = 4;
    record->students[2].lates = 2;
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

// The Edit screens over a class with a full comment bank, the report menu open.
struct StudentReportRun {
    explicit StudentReportRun(std::unique_ptr<ClassRecord> record, bool comments = true,
                              VirtualOptions options = {})
        : run(std::move(options)) {
        std::shared_ptr<ClassRecord> shared(record.release());
        run.start([shared, comments](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            ctx.setup.cursorColour = 4;
            ctx.classRecord = *shared;
            if (comments)
                for (int n = 1; n <= 120; ++n)
                    ctx.comments[static_cast<std::size_t>(n)] = stockComment(n);
            EditSession session(ctx);
            session.open();
            while (session.handleKey(readKey(ctx, false))) {
            }
        });
        run.press(alt('R'));
    }
    void choose(int item) {
        const int downs = (item - run.ctx().reportMenu.lastReport + 16) % 16;
        for (int i = 0; i < downs; ++i) run.press(DOWN);
        run.press(ENTER);
    }
    bool shows(std::string_view text) { return static_cast<bool>(run.find(text)); }
    // Answers "Print a report for every student?" with No: the student list.
    void pickStudents() {
        EXPECT_TRUE(shows("Print a report for every student?")) << run.screenText();
        run.press(ch('N'));
    }
    ProgramRunner run;
};

constexpr char MARK = '\x10';

TEST(StudentChoice, TheListItsBarAndItsMarks) {
    StudentReportRun r(classOf(47));
    ProgramRunner& run = r.run;
    r.choose(3);
    r.pickStudents();
    EXPECT_EQ(trimmed(run.text(2, 5, 74)),
              "Press the spacebar to select or deselect a student.  Press Enter when fin-");
    EXPECT_EQ(trimmed(run.text(3, 5, 70)),
              "ished, or press Esc to exit to the Report selection menu.");
    // Two columns of 45: student 46 starts the second one.
    EXPECT_EQ(run.text(5, 3, 12), "Pupil1, Ann ");
    EXPECT_EQ(run.text(49, 3, 13), "Pupil45, Ann ");
    EXPECT_EQ(run.text(5, 42, 13), "Pupil46, Ann ");
    EXPECT_EQ(run.text(6, 42, 13), "Pupil47, Ann ");
    EXPECT_EQ(run.attr(5, 3), 0x70) << "the bar starts on student 1";
    EXPECT_EQ(run.attr(5, 39), 0x70) << "37 columns wide";
    EXPECT_NE(run.attr(5, 40), 0x70);

    struct Step {
        Key key;
        int row, col;  // where the bar is afterwards
    };
    const Step steps[] = {
        {UP, 6, 42},                     // from the first to the last student
        {DOWN, 5, 3},                    // and back
        {RIGHT, 5, 42},                  // forward 45
        {LEFT, 5, 3},                    // back 45
        {DOWN, 6, 3},   {RIGHT, 6, 42},  // student 47
        {DOWN, 5, 3},                    // wraps to 1
        {UP, 6, 42},    {LEFT, 6, 3},    // back 45 to student 2
        {DOWN, 7, 3},   {RIGHT, 6, 42},  // from 3: 48 would pass the last, so 47
    };
    for (const Step& s : steps) {
        run.press(s.key);
        EXPECT_EQ(run.attr(s.row, s.col), 0x70) << "bar at " << s.row << "," << s.col;
    }
    run.press(ch(' '));  // 47 selected
    run.press(LEFT);
    run.press(ch(' '));  // 2 selected
    run.press(ch(' '));  // and deselected again
    run.press(UP);
    run.press(ch(' '));  // 1 selected
    EXPECT_EQ(run.cell(6, 41).ch, MARK);
    EXPECT_EQ(run.cell(6, 2).ch, ' ');
    EXPECT_EQ(run.cell(5, 2).ch, MARK);
    run.press(ENTER);
    // The comment screen follows for the two chosen students: one remains after the first.
    EXPECT_TRUE(r.shows("Students remaining: 1")) << run.screenText();
    EXPECT_TRUE(r.shows("PUPIL1, ANN  Avg:78")) << run.screenText();
}

TEST(StudentChoice, EscOrNoStudentGoesBackToTheMenu) {
    for (const bool esc : {true, false}) {
        StudentReportRun r(classOf(3));
        r.choose(3);
        r.pickStudents();
        r.run.press(esc ? ESC : ENTER);
        EXPECT_TRUE(r.shows("Gradebook report 1 (9).")) << r.run.screenText();
    }
    StudentReportRun r(classOf(3));
    r.choose(11);
    r.run.press(ESC);
    EXPECT_TRUE(r.shows("Gradebook report 1 (9).")) << r.run.screenText();
}

TEST(StudentChoice, ProgressReportNeedsTheFirstStockComment) {
    StudentReportRun r(classOf(3), false);
    r.choose(3);
    EXPECT_TRUE(r.shows("This report is unavailable")) << r.run.screenText();
    EXPECT_TRUE(r.shows("because there are no comments."));
    r.run.press(ENTER);
    // The individual grade report does not need the bank: its comments can be typed.
    r.choose(11);
    EXPECT_TRUE(r.shows("Print a report for every student?")) << r.run.screenText();
}

// Every student chosen, then the comment screen.
void toComments(StudentReportRun& r, int item) {
    r.choose(item);
    r.run.press(ENTER);  // every student
    if (item == 11) {
        r.run.press(ch('Y'));  // include comments
    }
}

TEST(CommentScreen, LayoutAndPaging) {
    StudentReportRun r(classOf(3));
    ProgramRunner& run = r.run;
    toComments(r, 3);
    EXPECT_EQ(run.text(2, 3, 21), "Students remaining: 2");
    EXPECT_EQ(run.text(2, 54, 25), "Pg Up or Pg Dn \xcd\xcd\x10 Page 1");
    EXPECT_EQ(run.text(3, 3, 74),
              "\x1b\x18\x19\x1a keys/spacebar=select comment, Enter=no comment, or type in a "
              "comment.");
    EXPECT_EQ(run.text(4, 2, 78), std::string(78, '\xc4'));
    EXPECT_EQ(run.text(5, 3, 36), "Comment 1" + std::string(27, ' '));
    EXPECT_EQ(run.text(9, 3, 36), std::string("Comment 5") + std::string(26, '.') + "\x1a");
    EXPECT_EQ(run.text(34, 3, 10), "Comment 30");
    EXPECT_EQ(run.text(5, 42, 10), "Comment 31");
    EXPECT_EQ(run.text(34, 42, 10), "Comment 60");
    EXPECT_EQ(run.text(36, 3, 60),
              "PUPIL1, ANN  Avg:78  Abs:0  Unauth'd abs:0  Lates:0" + std::string(9, '\xdb'));
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(run.text(36 + 2 * slot, 3, 12), "Comment #" + std::to_string(slot) + ": ");
    EXPECT_EQ(run.text(38, 15, 55), std::string(55, '_'));

    run.press(DOWN);
    run.press(RIGHT);  // entry 32
    EXPECT_NE(run.attr(6, 42), run.attr(7, 42)) << "the cursor on entry 32";
    run.press(PGUP);
    EXPECT_EQ(run.text(2, 54, 25), "Pg Up or Pg Dn \xcd\xcd\x10 Page 2");
    EXPECT_EQ(run.text(5, 3, 10), "Comment 61");
    EXPECT_EQ(run.text(34, 42, 11), "Comment 120");
    run.press(ch(' '));  // stock comment 92
    EXPECT_EQ(run.text(38, 15, 55), "Comment 92" + std::string(45, ' '));
    run.press(PGDN);
    EXPECT_EQ(run.text(5, 3, 10), "Comment 1 ");
    EXPECT_EQ(run.text(38, 15, 10), "Comment 92") << "a slot's comment stays when paging";
    EXPECT_EQ(run.text(38, 71, 9), "  Press  ");
    EXPECT_EQ(run.text(39, 71, 9), "<Esc> to ");
}

TEST(CommentScreen, TypedCommentsEnterStartOverAndNextStudent) {
    StudentReportRun r(classOf(3));
    ProgramRunner& run = r.run;
    toComments(r, 3);
    run.type("Tr\x8as bien ");
    run.press(ENTER);
    EXPECT_EQ(run.text(38, 15, 10), "Tr\x8as bien ");
    run.press(ENTER);  // slot 2: no comment
    EXPECT_EQ(run.text(40, 15, 55), std::string(55, '_'));
    run.type("x");
    run.press(ESC);  // Esc with text typed: the field starts again
    run.press(ESC);  // on the empty field: as Esc on the slot, the student starts over
    EXPECT_EQ(trimmed(run.text(40, 15, 60)), "");
    EXPECT_EQ(trimmed(run.text(38, 71, 9)), "") << "no start-over box before a slot is filled";
    EXPECT_EQ(run.text(38, 15, 55), std::string(55, '_'));
    for (int i = 0; i < 3; ++i) run.press(ENTER);
    run.type("Good");
    run.press(ENTER);
    EXPECT_EQ(run.text(38, 71, 9), "  Press  ");
    EXPECT_EQ(run.text(39, 71, 9), " <Enter> ");
    EXPECT_EQ(run.text(40, 71, 9), " for next");
    EXPECT_EQ(run.text(41, 71, 9), " student.");
    run.press(ch('q'));  // only Enter or Esc go on
    EXPECT_EQ(run.text(44, 15, 4), "Good");
    run.press(ENTER);
    EXPECT_EQ(run.text(2, 3, 21), "Students remaining: 1");
    EXPECT_TRUE(r.shows("PUPIL2, ANN  Avg:78  Abs:4  Unauth'd abs:0  Lates:2")) << run.screenText();
    EXPECT_EQ(run.text(38, 15, 55), std::string(55, '_'));
}

TEST(CommentScreen, EscBeforeTheFirstSlotOffersToAbandonTheReport) {
    for (const int item : {3, 11}) {
        SCOPED_TRACE(item);
        StudentReportRun r(classOf(3));
        toComments(r, item);
        r.run.press(ESC);
        // The yes/no prompt is drawn over the question's "  Yes  No".
        const std::string question =
            item == 3 ? "Exit Progress Report?" : "Exit Individual Grade Report?";
        EXPECT_TRUE(r.shows(question)) << r.run.screenText();
        EXPECT_TRUE(r.shows("[Tagged comments will be lost]"));
        r.run.press(ENTER);  // No: the same slot again
        EXPECT_FALSE(r.shows("[Tagged comments will be lost]")) << r.run.screenText();
        EXPECT_EQ(r.run.text(2, 3, 21), "Students remaining: 2");
        r.run.press(ESC);
        r.run.press(ch('Y'));
        EXPECT_TRUE(r.shows("Gradebook report 1 (9).")) << r.run.screenText();
    }
}

// The whole progress report through LPT1: two of three students chosen, comments tagged, the
// steps' first answers.
TEST(ProgressPrint, TwoChosenStudentsWithTheirCommentsGoToThePrinter) {
    auto record = classOf(3);
    const SetupRecord setup;
    StudentSelection selection;
    toggleStudent(selection, 1);
    toggleStudent(selection, 3);
    TaggedComments comments;
    comments[1] = {"Comment 2", "", "Mine", ""};
    comments[3] = {"", "", "", "Comment 61"};
    ReportJob job;
    job.reportNumber = ReportItem::Progress;
    job.dateText = "Dec 13, 2026";
    job.gradeFormat = GradeFormat::Numeric;
    job.signatureLine = signatureLineText(setup.printerCodes);
    test_support::CollectingReportOutput expected;
    printProgressPages(*record, setup, job, selection, comments, expected);

    StudentReportRun r(std::move(record));
    ProgramRunner& run = r.run;
    r.choose(3);
    r.pickStudents();
    run.press(ch(' '));
    run.press(DOWN);
    run.press(DOWN);
    run.press(ch(' '));
    run.press(ENTER);
    // Student 1: stock comment 2, none, typed, none.
    run.press(DOWN);
    run.press(ch(' '));
    run.press(ENTER);
    run.type("Mine");
    run.press(ENTER);
    run.press(ENTER);
    run.press(ENTER);
    // Student 3: three empty, then comment 61 from page 2.
    for (int i = 0; i < 3; ++i) run.press(ENTER);
    run.press(UP);  // back to entry 1
    run.press(ch('\t'));
    run.press(ch(' '));
    run.press(ENTER);
    EXPECT_TRUE(r.shows("Press PgUp, PgDn to select date format")) << run.screenText();
    run.press(ENTER);                              // date
    for (int i = 0; i < 3; ++i) run.press(ENTER);  // every attendance figure
    run.press(ENTER);                              // numeric
    run.press(ENTER);                              // signature line
    run.press(ch('8'));                            // title: blank
    run.press(ch('8'));                            // blank
    run.press(ENTER);                              // finished
    run.press(ENTER);  // one copy (no quality step: the printer has no letter quality)
    ASSERT_TRUE(r.shows("Ready To Print")) << run.screenText();
    run.press(ENTER);
    EXPECT_TRUE(r.shows("Print a Report")) << run.screenText();
    EXPECT_EQ(run.platform().closedPrintJobs("LPT1"), 1);
    // The channel's top margin: a line end and two empty lines.
    EXPECT_EQ(run.platform().printed("LPT1"),
              run.ctx().setup.printerCodes.initialise + "\r\n\r\n\r\n" + expected.bytes);
}

// The progress report's steps with their first answers for every student and no comments,
// up to "Ready To Print".
void progressWithDefaults(StudentReportRun& r) {
    r.choose(3);
    r.run.press(ENTER);  // every student
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 5; ++i) r.run.press(ENTER);  // four empty slots, next student
    for (int i = 0; i < 6; ++i) r.run.press(ENTER);      // date, figures, grade, signature
    r.run.press(ch('8'));
    r.run.press(ch('8'));
    r.run.press(ENTER);  // no title
    r.run.press(ENTER);  // one copy
    ASSERT_TRUE(r.shows("Ready To Print")) << r.run.screenText();
}

TEST(ProgressPrint, AKeyStopsThePrintingAndAFailingPrinterTakesTheErrorPath) {
    {
        StudentReportRun r(classOf(3));
        progressWithDefaults(r);
        r.run.pressTogether({ENTER, ch(' ')});  // a key waiting when the first letter is due
        EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
        EXPECT_FALSE(r.shows("ERROR"));
        const std::string printed = r.run.platform().printed("LPT1");
        EXPECT_NE(printed.find("Times late: 0"), std::string::npos) << "up to the attendance";
        EXPECT_EQ(printed.find("Comments: "), std::string::npos) << "nothing after the abort";
    }
    VirtualOptions options;
    options.printers = {{"LPT1", {VirtualPrinterPort::Behaviour::StopsAfter, 900}}};
    StudentReportRun r(classOf(3), true, options);
    progressWithDefaults(r);
    r.run.press(ENTER);
    EXPECT_TRUE(r.shows("ERROR PRINTING TO LPT1")) << r.run.screenText();
    EXPECT_TRUE(r.shows("Press any key to return to Report menu."));
    r.run.press(ch(' '));
    EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
}

// The individual grade report's questions for a range of three tests and three students.
TEST(IndividualPrint, SeveralPerPageWithAveragesGoesToThePrinter) {
    auto record = classOf(3);
    const SetupRecord setup;
    ReportJob job;
    job.reportNumber = ReportItem::IndividualGradeReport;
    job.reportName = "Individual Grade Report";
    job.firstTest = 1;
    job.lastTest = 2;
    job.dateText = "Dec 13, 2026";
    job.gradeFormat = GradeFormat::Both;
    IndividualOptions o;
    o.severalPerPage = true;
    o.includeAverages = true;
    test_support::CollectingReportOutput expected;
    printIndividualPages(*record, setup, job, o, everyStudent(3), {}, expected);

    StudentReportRun r(std::move(record));
    ProgramRunner& run = r.run;
    r.choose(11);
    run.press(ENTER);  // every student
    EXPECT_TRUE(r.shows("Include progress report comments?")) << run.screenText();
    EXPECT_TRUE(r.shows("[Choosing YES forces one report per page.]"));
    run.press(ENTER);  // no comments
    run.press(ENTER);  // all tests
    EXPECT_TRUE(r.shows("There is enough room to print multiple individual reports per page"))
        << run.screenText();
    EXPECT_TRUE(r.shows("with a reduced header.  Print multiple reports per page?"));
    run.press(ENTER);  // yes
    EXPECT_TRUE(r.shows("Select the grade format you want to print:")) << run.screenText();
    run.press(ch('3'));  // both
    EXPECT_TRUE(r.shows("Include test averages and class average?")) << run.screenText();
    run.press(ENTER);
    EXPECT_TRUE(r.shows("Include test/assignment descriptions?")) << run.screenText();
    run.press(ch('N'));
    EXPECT_TRUE(r.shows("Include attendance figures in this report?")) << run.screenText();
    run.press(ch('N'));
    run.press(ENTER);  // date
    run.press(ENTER);  // one copy
    ASSERT_TRUE(r.shows("Ready To Print")) << run.screenText();
    run.press(ENTER);
    EXPECT_TRUE(r.shows("Print a Report")) << run.screenText();
    // The channel's top margin: a line end and two empty lines.
    EXPECT_EQ(run.platform().printed("LPT1"),
              run.ctx().setup.printerCodes.initialise + "\r\n\r\n\r\n" + expected.bytes);
}

// With comments: one report per page, so the several-per-page question is never asked; the
// grade format is, and so are the signature line and the title of the "GRADE REPORT".
TEST(IndividualPrint, WithCommentsOneReportPerPage) {
    auto record = classOf(2);
    const SetupRecord setup;
    ReportJob job;
    job.reportNumber = ReportItem::IndividualGradeReport;
    job.reportName = "GRADE REPORT";
    job.firstTest = 1;
    job.lastTest = 2;
    job.dateText = "Dec 13, 2026";
    job.signatureLine = signatureLineText(setup.printerCodes);
    IndividualOptions o;
    o.includeComments = true;
    o.commentLayout = CommentLayout::Full;
    o.includeAverages = true;
    TaggedComments comments;
    comments[2] = {"Comment 1", "", "", ""};
    test_support::CollectingReportOutput expected;
    printIndividualPages(*record, setup, job, o, everyStudent(2), comments, expected);

    StudentReportRun r(std::move(record));
    ProgramRunner& run = r.run;
    r.choose(11);
    run.press(ENTER);                              // every student
    run.press(ch('Y'));                            // comments
    for (int i = 0; i < 5; ++i) run.press(ENTER);  // student 1: none, then next student
    run.press(ch(' '));                            // student 2: stock comment 1
    for (int i = 0; i < 4; ++i) run.press(ENTER);
    EXPECT_TRUE(r.shows("Print all tests?")) << run.screenText();
    run.press(ENTER);
    EXPECT_TRUE(r.shows("Select the grade format you want to print:")) << run.screenText();
    run.press(ch('1'));
    run.press(ENTER);    // averages
    run.press(ch('N'));  // no descriptions
    run.press(ch('N'));  // no attendance
    EXPECT_TRUE(r.shows("Include Parent/Guardian signature line?")) << run.screenText();
    run.press(ENTER);
    run.press(ENTER);  // date
    EXPECT_TRUE(r.shows("GRADE REPORT")) << "the title box: " << run.screenText();
    run.press(ch('8'));
    run.press(ch('8'));
    run.press(ENTER);  // finished
    run.press(ENTER);  // one copy
    ASSERT_TRUE(r.shows("Ready To Print")) << run.screenText();
    run.press(ENTER);
    EXPECT_TRUE(r.shows("Print a Report")) << run.screenText();
    EXPECT_EQ(run.platform().printed("LPT1"),
              run.ctx().setup.printerCodes.initialise + "\r\n\r\n\r\n" + expected.bytes);
}

TEST(IndividualPrint, ARangeShortOfTheLastTestAsksTheCutAveragesQuestion) {
    StudentReportRun r(classOf(3));
    ProgramRunner& run = r.run;
    r.choose(11);
    run.press(ENTER);    // every student
    run.press(ENTER);    // no comments
    run.press(ch('N'));  // pick a range: test 1 only
    run.press(ch(' '));
    run.press(ch(' '));
    run.press(ENTER);    // "Print from T1 to T1 (1)?"
    run.press(ch('N'));  // one per page; no grade format asked
    EXPECT_TRUE(r.shows("Include test averages?")) << run.screenText();
    EXPECT_FALSE(r.shows("Include test averages and class average?"));
    run.press(ESC);  // back to the range
    EXPECT_TRUE(r.shows("Print all tests?")) << run.screenText();
}

}  // namespace
}  // namespace svnx
