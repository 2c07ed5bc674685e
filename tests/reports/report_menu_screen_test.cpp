/*
 * Plays key presses into the program on a virtual platform and checks the report menu, its option
 * steps and the gradebook printing by reading the text screen, the program context and the virtual
 * printer. There are three ways in: the Edit screens with the menu opened over them, one report's
 * steps alone with the job they collect, and a single step or channel called from a small lambda.
 * Screen checks go by row and column, so moving a prompt breaks them. Printed pages are compared
 * with a second run of the layout function, which must get the options the keys select.
 */
#include "reports/report_menu_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "edit/edit_session.h"
#include "logic/classfile/sample_class.h"
#include "logic/exchange/class_csv.h"
#include "logic/marks/recalculation.h"
#include "logic/reports/gradebook_report.h"
#include "logic/text/text_helpers.h"
#include "platform/virtual/temporary_folder.h"
#include "reports/channel_report_output.h"
#include "reports/report_option_steps.h"
#include "reports/report_runner.h"
#include "services/print_channel.h"
#include "support/class_files.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;

// A text screen attribute: the high digit is the background and the low digit the foreground. The
// menu bar uses it, so reading it at a row tells whether that row is selected.
constexpr std::uint8_t BLACK_ON_WHITE = 0x70;
// Two characters wide. A prompt that starts in column 3 with its bullet has its words from column
// 5, which is why the tests read from either column.
constexpr std::string_view BULLET = "\x10 ";

// The rows from `firstRow` on, columns `firstCol`..79 (inside the frame), trailing blanks
// removed.
std::vector<std::string> rowsInside(ProgramRunner& run, int firstRow, int count, int firstCol) {
    std::vector<std::string> rows;
    for (int r = firstRow; r < firstRow + count; ++r)
        rows.push_back(trimmed(run.text(r, firstCol, 80 - firstCol)));
    return rows;
}

// A class of `students` students and `tests` tests named T1, T2, ...
std::unique_ptr<ClassRecord> classOf(int students, int tests) {
    // Every test has the same maximum and weight, 10 and 10. With no tests, the columns and each
    // student's row are empty.
    std::vector<test_support::TestColumn> columns(static_cast<std::size_t>(tests), {10, 10});
    // All scores are missing, which is enough here: the reports are offered according to students,
    // tests and comments, and these tests do not look at marks.
    test_support::ScoreRows rows(static_cast<std::size_t>(students),
                                 std::vector<float>(static_cast<std::size_t>(tests), N));
    auto record = buildClass(columns, rows);
    record->className = "CHE-3A1";
    record->schoolName = "Hillside School";
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

void prepareContext(ProgramContext& ctx, const ClassRecord& record) {
    // The data directory points to drive C of the virtual platform, where the save test later
    // looks for the class file.
    ctx.settings.programDirectory = "C:\\";
    ctx.data.dataDrive = "C:\\";
    ctx.data.dataDirectory = "C:\\";
    ctx.setup.cursorColour = 4;
    // The class is copied, so what the program does to it does not reach the record held by the
    // test.
    ctx.classRecord = record;
}

// The Edit screens over a class, with the report menu opened by Alt-R.
struct ReportMenuRun {
    explicit ReportMenuRun(std::unique_ptr<ClassRecord> record,
                           std::function<void(ProgramContext&)> prepare = {}, bool openMenu = true,
                           VirtualOptions options = {})
        : run(std::move(options)) {
        // The start function has to be copyable, which it would not be with a unique_ptr inside.
        std::shared_ptr<ClassRecord> shared(record.release());
        run.start([shared, prepare](ProgramContext& ctx) {
            prepareContext(ctx, *shared);
            // Comes after the common settings, so a test's own values win.
            if (prepare) prepare(ctx);
            EditSession session(ctx);
            session.open();
            while (session.handleKey(readKey(ctx, false))) {
            }
        });
        // Left out when a test must first change something in the Edit screens, such as switching
        // to the Student screen.
        if (openMenu) run.press(alt('R'));
    }
    // Moves the menu bar from the item chosen last to `item` and chooses it.
    void choose(int item) {
        // The bar wraps round the 16 items, so the way down is taken modulo 16. In a fresh menu,
        // where the bar is on item 1, item 16 takes 15 presses and item 1 none.
        const int downs = (item - run.ctx().reportMenu.lastReport + 16) % 16;
        for (int i = 0; i < downs; ++i) run.press(DOWN);
        run.press(ENTER);
    }
    bool shows(std::string_view text) { return static_cast<bool>(run.find(text)); }

    ProgramRunner run;
};

// One report's option steps run on their own, the job they collected kept for the test.
struct CollectRun {
    CollectRun(std::unique_ptr<ClassRecord> record, ReportItem item,
               std::function<void(ProgramContext&)> prepare = {}) {
        std::shared_ptr<ClassRecord> shared(record.release());
        // The lambda shares ownership of the result, so it writes into the same object that the
        // test reads.
        auto out = job;
        run.start([shared, prepare, item, out](ProgramContext& ctx) {
            prepareContext(ctx, *shared);
            if (prepare) prepare(ctx);
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            todayTexts(ctx);
            ReportJob base;
            // This text should never come back: the date step has to replace it with the form
            // chosen on the screen.
            base.dateText = "default";
            *out = collectReportJob(ctx, item, base);
        });
    }
    // Empty until the steps have finished and also after Esc on the first one, so a test must
    // check that the run has ended to tell the two apart. It is declared before the runner because
    // the constructor hands it to the program.
    std::shared_ptr<std::optional<ReportJob>> job = std::make_shared<std::optional<ReportJob>>();
    ProgramRunner run;
};

TEST(ReportMenu, TheMenuScreenItsItemsAndTheRedirectedDestination) {
    ReportMenuRun r(classOf(3, 2));
    ProgramRunner& run = r.run;
    EXPECT_NE(run.row(1).find("  Print a Report  "), std::string::npos) << run.row(1);
    EXPECT_EQ(rowsInside(run, 3, 1, 3).front(),
              std::string(BULLET) +
                  "Use the arrow and Enter keys to select a report, or "
                  "press Esc for a list");
    EXPECT_EQ(trimmed(run.text(4, 5, 70)), "of other options.");
    // Item n stands in row 5 + n: the first in row 6, the printer choice, item 16, in row 21.
    EXPECT_EQ(
        rowsInside(run, 6, 16, 9),
        (std::vector<std::string>{
            "Gradebook report 1 (9).", "Gradebook report 2 (14).", "Progress report.",
            "Attendance report.", "Student information.", "Missing assignments.", "Class summary.",
            "Blank attendance form.", "Blank seating plan.", "Blank score sheet.",
            "Individual grade report.", "List of assignments.", "Lesson plan list.", "Graph paper.",
            "Lined paper.", "[Choose another printer]"}));
    EXPECT_EQ(run.attr(6, 9), BLACK_ON_WHITE) << "the first item is selected";
    // Row 46 is kept for the message about redirected output and stays blank while the port is in
    // use.
    EXPECT_EQ(trimmed(run.text(46, 2, 78)), "");
    EXPECT_EQ(trimmed(run.text(48, 3, 77)),
              std::string(BULLET) + "Printer setup: Epson FX-85 at LPT1");
    EXPECT_EQ(run.ctx().print.destination, "LPT1");

    run.press(alt('F'));
    run.type("report.txt");
    run.press(ENTER);
    // The name was typed in small letters and comes back in capitals, both in the message and in
    // the destination.
    EXPECT_EQ(trimmed(run.text(46, 3, 77)),
              std::string(BULLET) + "Output re-directed to REPORT.TXT");
    EXPECT_EQ(run.ctx().print.destination, "REPORT.TXT");

    // Back to the Edit screens: the destination goes, the Test screen is as it was.
    run.press(alt('G'));
    EXPECT_NE(run.row(1).find("Test Screen [Alt-Z for"), std::string::npos) << run.screenText();
    EXPECT_EQ(run.ctx().print.destination, "");
    // Leaving the menu must also put the print mode back, or a later print from the Edit screens
    // would start in the wrong one.
    EXPECT_EQ(run.ctx().print.printMode, PrintMode::Report);
    // Entering again restores the port.
    run.press(alt('R'));
    EXPECT_EQ(run.ctx().print.destination, "LPT1");
    // The redirection lasts only until the menu is left, so its message is gone too.
    EXPECT_EQ(trimmed(run.text(46, 2, 78)), "");
}

TEST(ReportMenu, HotKeysOpenTheirScreensAndComeBackToTheMenu) {
    struct Case {
        Key key;
        std::string_view shows;
    };
    const Case cases[] = {
        {alt('C'), "Class Stats"},
        {alt('H'), "Report Help"},
        {F1, "Report Help"},
        {alt('F'), "Print Report To A File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shows));
        // Each key gets a program of its own, so no screen depends on what an earlier one left
        // behind.
        ReportMenuRun r(classOf(3, 2));
        r.run.press(c.key);
        EXPECT_TRUE(r.shows(c.shows)) << r.run.screenText();
        r.run.press(ESC);
        EXPECT_NE(r.run.row(1).find("Print a Report"), std::string::npos) << r.run.screenText();
        EXPECT_TRUE(r.shows("Gradebook report 1 (9)."));
    }
    // Alt-S and Ctrl-F3 save the class file and stay in the menu.
    for (const Key key : {alt('S'), Key{0, scan::CtrlF1 + 2}}) {
        ReportMenuRun r(classOf(3, 2),
                        [](ProgramContext& ctx) { ctx.classRecord.changesMade = true; });
        r.run.press(key);
        // The file takes its name from the class, CHE-3A1, with the ending SVD.
        EXPECT_TRUE(std::filesystem::exists(r.run.platform().driveFolder('C') / "CHE-3A1.SVD"));
        // A save has to clear the mark as well, or leaving the menu would ask to save again.
        EXPECT_FALSE(r.run.ctx().classRecord.changesMade);
        EXPECT_NE(r.run.row(1).find("Print a Report"), std::string::npos);
    }
}

TEST(ReportMenu, AnotherPrinterFromTheMenuOrTheSelectBoxEntersTheMenuAfresh) {
    for (const bool fromSelectBox : {false, true}) {
        SCOPED_TRACE(fromSelectBox ? "Select box" : "item 16");
        ReportMenuRun r(classOf(3, 2));
        ProgramRunner& run = r.run;
        // Output is redirected first, so the checks at the end can show that choosing a printer
        // cancels it.
        run.press(alt('F'));
        run.type("report.txt");
        run.press(ENTER);
        if (fromSelectBox) {
            // Esc in the menu opens the Select box, and a digit takes its choice at once without
            // Enter.
            run.press(ESC);
            run.press(ch('6'));
        } else {
            r.choose(16);
        }
        ASSERT_NE(run.row(1).find("Choose a Printer"), std::string::npos) << run.screenText();
        run.press(DOWN);
        run.press(DOWN);
        run.press(ENTER);  // Panasonic KX-P1090
        run.press(RIGHT);
        run.press(ENTER);  // port 2
        run.press(ch('N'));
        ASSERT_NE(run.row(1).find("Print a Report"), std::string::npos) << run.screenText();
        // The menu has read the new printer and port, and does not show what it was opened with.
        EXPECT_EQ(trimmed(run.text(48, 5, 75)), "Printer setup: Panasonic KX-P1090 at LPT2");
        // The destination follows the new port, neither the file name typed before nor the old
        // LPT1.
        EXPECT_EQ(run.ctx().print.destination, "LPT2") << "the redirection ends";
        EXPECT_EQ(trimmed(run.text(46, 2, 78)), "");
    }
}

TEST(ReportMenu, EscAtReadyToPrintReturnsToTheMenuWithNothingOpened) {
    ReportMenuRun r(classOf(3, 4));
    ProgramRunner& run = r.run;
    r.choose(2);
    run.press(ENTER);  // all tests
    run.press(ENTER);  // names, not student numbers
    run.press(ENTER);  // today's date
    run.press(ENTER);  // one copy
    // The channel asks for confirmation before it opens the port, so there is still a way out at
    // this point.
    EXPECT_TRUE(r.shows("Ready To Print")) << run.screenText();
    EXPECT_TRUE(r.shows("Turn printer on, with print head at perforation."));
    run.press(ESC);
    EXPECT_NE(run.row(1).find("Print a Report"), std::string::npos) << run.screenText();
    // Report 2 stands in row 7. The bar stays on the choice even though the job was given up.
    EXPECT_EQ(run.attr(7, 9), BLACK_ON_WHITE) << "the report chosen last is selected";
    // Counts jobs opened, not only finished ones, so not even an empty job may have been started.
    EXPECT_EQ(run.platform().printJobs("LPT1"), 0);
}

TEST(ReportMenu, BackToEditShowsTheEditScreenAsItWas) {
    for (const Key back : {alt('E'), alt('G')}) {
        // Fifty tests make the test list cover much of the screen, so there is plenty to restore
        // afterwards.
        ReportMenuRun r(classOf(3, 50), {}, false);
        ProgramRunner& run = r.run;
        run.press(alt('Z'));  // the Student screen
        run.press(DOWN);
        // Taken just before the menu opens, after the move down, so the position on the Student
        // screen is part of what has to come back. Row 1 is left out and its title checked
        // separately.
        const std::vector<std::string> before = rowsInside(run, 2, 48, 2);
        run.press(alt('R'));
        // Item 1 is already selected in a fresh menu, so this presses only Enter.
        r.choose(1);
        run.press(ch('N'));  // the test list goes over the screen
        run.press(ESC);
        run.press(ESC);  // back in the menu
        run.press(back);
        EXPECT_NE(run.row(1).find("Student Screen [Alt-Z for"), std::string::npos)
            << run.screenText();
        EXPECT_EQ(rowsInside(run, 2, 48, 2), before);
    }
}

TEST(ReportMenu, ReportsWithoutDataSayWhyAndTheOthersGiveTheErrorTone) {
    struct Case {
        int students, tests;
        bool comments;
        int item;
        std::string_view reason;          // empty: no message, the error tone
        std::string_view firstStep = {};  // or, for a report that prints, its first question
    };
    // The table also fixes which reason wins. With neither students nor tests the gradebook names
    // the students; with neither tests nor comments the progress report names the tests. Seating
    // plan and lined paper need no data, and attendance needs students but no tests.
    const Case cases[] = {
        {0, 0, true, 1, "because there are no students."},
        {0, 0, true, 12, "because there are no tests."},
        {0, 0, true, 9, "", "Use arrow keys to select number of seats across: 7"},
        {0, 0, true, 15, "", "Number of copies: 1"},
        {3, 0, false, 3, "because there are no tests."},
        {3, 2, false, 3, "because there are no comments."},
        {3, 0, true, 4, "", "Include these attendance figures?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + ", " + std::to_string(c.students) +
                     " students, " + std::to_string(c.tests) + " tests");
        // The lambda refers to the current case, which is part of the table and outlives the run.
        ReportMenuRun r(classOf(c.students, c.tests), [&c](ProgramContext& ctx) {
            ctx.comments[1] = c.comments ? "Works hard." : "";
        });
        const int bellsBefore = r.run.platform().bells();
        r.choose(c.item);
        // A report that is available goes straight to its first question, without message or tone.
        if (!c.firstStep.empty()) {
            EXPECT_FALSE(r.shows("This report is unavailable"));
            EXPECT_EQ(r.run.platform().bells(), bellsBefore);
            EXPECT_TRUE(r.shows(c.firstStep)) << r.run.screenText();
            continue;
        }
        if (c.reason.empty()) {
            EXPECT_FALSE(r.shows("This report is unavailable"));
            EXPECT_EQ(r.run.platform().bells(), bellsBefore + 1);
            EXPECT_NE(r.run.row(1).find("Print a Report"), std::string::npos);
            continue;
        }
        EXPECT_TRUE(r.shows("This report is unavailable")) << r.run.screenText();
        EXPECT_TRUE(r.shows(c.reason)) << r.run.screenText();
        // Any key closes the message, and the menu beneath must be complete again.
        r.run.press(ch(' '));
        EXPECT_FALSE(r.shows("This report is unavailable"));
        EXPECT_TRUE(r.shows("Gradebook report 1 (9)."));
    }
}

TEST(ReportMenu, TheSelectBoxRemembersTheLastChoice) {
    ReportMenuRun r(classOf(3, 2));
    ProgramRunner& run = r.run;
    run.press(ESC);
    EXPECT_TRUE(r.shows("[Select]")) << run.screenText();
    const std::vector<std::string> choices{
        "1. Exit to the Main Menu.",   "2. Quit Scorvane.",          "3. Return to Edit screens.",
        "4. Read Report help screen.", "5. Print report to a file.", "6. Choose another printer."};
    // Choice n stands in row 21 + n. Only as many characters are read as the text has, so what
    // follows it in the box does not matter.
    for (std::size_t i = 0; i < choices.size(); ++i)
        EXPECT_EQ(run.text(22 + static_cast<int>(i), 27, static_cast<int>(choices[i].size())),
                  choices[i]);
    // In a fresh program the box starts on its first choice.
    EXPECT_EQ(run.attr(22, 27), BLACK_ON_WHITE);
    run.press(ch('4'));
    EXPECT_NE(run.row(1).find("Report Help"), std::string::npos) << run.screenText();
    run.press(ENTER);  // only Esc leaves
    EXPECT_NE(run.row(1).find("Report Help"), std::string::npos);
    run.press(ESC);
    EXPECT_NE(run.row(1).find("Print a Report"), std::string::npos);
    run.press(ESC);
    // Choice 4 stands in row 25. It was taken by its digit and not with the bar, so digits are
    // remembered too.
    EXPECT_EQ(run.attr(25, 27), BLACK_ON_WHITE) << "the help choice again";
    EXPECT_EQ(run.attr(22, 27), 0x30) << "black on cyan";
    run.press(ESC);  // closes the box
    EXPECT_FALSE(r.shows("[Select]"));
    EXPECT_NE(run.row(1).find("Print a Report"), std::string::npos);
    run.press(ESC);
    run.press(ch('3'));
    EXPECT_NE(run.row(1).find("Test Screen [Alt-Z for"), std::string::npos) << run.screenText();
    // Kept in the program context, which is how it outlives both the box and the menu.
    EXPECT_EQ(run.ctx().reportMenu.lastSelectChoice, 3);
}

TEST(ReportMenu, ReportHelpShowsItsLinesWithTwoBullets) {
    ReportMenuRun r(classOf(3, 2));
    ProgramRunner& run = r.run;
    run.press(F1);
    // Seventeen rows compared character by character, with spacing, hyphens and the two blank
    // lines. The bullets stand in the first row and the tenth.
    EXPECT_EQ(rowsInside(run, 3, 17, 4),
              (std::vector<std::string>{
                  "\x10 A particular report may not be available if there isn't sufficient data.",
                  "  For example, if there are no recorded marks, you will be unable to print",
                  "  a Gradebook report. Before printing a report,be sure the correct printer",
                  "  is installed. You may also want to sort the class in a certain order be-",
                  "  fore printing. There are several options that may not be obvious without",
                  "  first referring to the manual.  For best results, be sure the printer is",
                  "  in its native mode, i.e. non-IBM mode. The following commands are avail-",
                  "  able only from the Report menu:", "",
                  "\x10 Ctrl-S: Toggle sound on and off.   Alt-C: Class statistics.",
                  "  Prt Sc: Hard copy of any screen.   Alt-F: Print report to File.",
                  "  Alt-G or Alt-E: Return to Edit.    Alt-H or F1: Help (this screen).",
                  "  Alt-Q: Quit to DOS or Main Menu.   Alt-S, Ctrl-F3: Save file (class).",
                  "  Ctrl-F1: Quick save to floppy A: Ctrl-F2: Quick save to floppy B:", "",
                  "  Press Prt Sc to print this help screen or press Esc to return to the",
                  "  Report menu."}));
    run.press(ESC);
    EXPECT_NE(run.row(1).find("Print a Report"), std::string::npos);
    EXPECT_TRUE(r.shows("Gradebook report 1 (9)."));
}

TEST(ReportMenu, QuitFromTheMenuLeavesTheClassAndCancellingStays) {
    ReportMenuRun r(classOf(3, 2));
    ProgramRunner& run = r.run;
    run.press(alt('Q'));
    EXPECT_TRUE(r.shows("Exit to the Main Menu.")) << run.screenText();
    // Cancelling must leave the menu loop running, which is why the run is checked for not having
    // ended.
    run.press(ESC);  // cancelled: the menu stays
    EXPECT_NE(run.row(1).find("Print a Report"), std::string::npos);
    EXPECT_FALSE(run.ended());
    run.press(alt('Q'));
    // The class has no changes, so the program leaves without the save question.
    run.press(ENTER);  // exit to the Main Menu: no changes to save
    EXPECT_TRUE(run.ended()) << run.screenText();
    // Quitting takes the same care of the print state as going back to Edit: report mode again and
    // no destination.
    EXPECT_EQ(run.ctx().print.printMode, PrintMode::Report);
    EXPECT_EQ(run.ctx().print.destination, "");
}

TEST(ReportMenu, TheSelectBoxExitsAskToSaveChangesFirst) {
    ReportMenuRun r(classOf(3, 2), [](ProgramContext& ctx) { ctx.classRecord.changesMade = true; });
    ProgramRunner& run = r.run;
    run.press(ESC);
    run.press(ch('1'));  // Exit to the Main Menu.
    EXPECT_TRUE(r.shows("Changes have been made to this file.")) << run.screenText();
    // Esc at the save question cancels the whole exit, not just the saving.
    run.press(ESC);  // the save prompt cancelled: still in the menu
    EXPECT_NE(run.row(1).find("Print a Report"), std::string::npos) << run.screenText();
    EXPECT_FALSE(run.ended());
    run.press(ESC);
    // The box opens on choice 1, remembered although that exit was cancelled, so Enter is enough.
    run.press(ENTER);  // the choice made last
    // No to saving lets the exit go on.
    run.press(ch('N'));
    EXPECT_TRUE(run.ended()) << run.screenText();
    EXPECT_EQ(run.exitStatus(), -1) << "back to the Main Menu, not the end of the program";

    // This class is unchanged, so the digit ends the program at once. The status is 0 here and -1
    // above, and that is how the caller tells quitting from returning to the Main Menu.
    ReportMenuRun quitting(classOf(3, 2));
    quitting.run.press(ESC);
    quitting.run.press(ch('2'));  // Quit Scorvane.
    EXPECT_TRUE(quitting.run.ended());
    EXPECT_EQ(quitting.run.exitStatus(), 0);
}

TEST(ReportMenu, GradebookOptionsGoBackOneStepAtEachEsc) {
    CollectRun c(classOf(3, 4), ReportItem::Gradebook1);
    ProgramRunner& run = c.run;
    EXPECT_NE(run.row(1).find("  Gradebook Report 1 (9)  "), std::string::npos) << run.row(1);
    EXPECT_EQ(run.text(3, 3, 18), std::string(BULLET) + "Print all tests?");
    EXPECT_NE(run.row(3).find("(9 tests per page)"), std::string::npos) << run.row(3);
    run.press(ENTER);
    EXPECT_EQ(run.text(3, 3, 39), std::string(BULLET) + "Print Student Number instead of Name?");
    run.press(ESC);
    EXPECT_EQ(run.text(3, 5, 16), "Print all tests?");
    run.press(ENTER);
    // This yes is dropped again by the Esc that follows. The job must end up with names, so an
    // answer left over from before would show.
    run.press(ch('Y'));
    EXPECT_EQ(run.text(3, 5, 69),
              "Press PgUp, PgDn to select date format, or Space Bar to enter a date:");
    EXPECT_EQ(run.text(5, 5, 12), "Dec 13, 2026");
    run.press(ESC);
    EXPECT_EQ(run.text(3, 5, 37), "Print Student Number instead of Name?");
    run.press(ENTER);  // keeps the answer the prompt starts with: No
    // One form back from the one shown first. Enter takes it, and the Esc from the copies question
    // then has to undo it.
    run.press(PGUP);
    run.press(ENTER);
    EXPECT_EQ(run.text(3, 5, 20), "Number of copies: 1 ");
    // Raises the copies to 2, which the Esc has to forget as well.
    run.press(RIGHT);
    run.press(ESC);  // back to the date: it starts again at the fourth form
    EXPECT_EQ(run.text(5, 5, 12), "Dec 13, 2026");
    run.press(ENTER);
    // Two steps from 1 give 3. Had the earlier 2 been kept, the job would hold 4.
    run.press(RIGHT);
    run.press(RIGHT);
    run.press(ENTER);
    ASSERT_TRUE(run.ended());
    ASSERT_TRUE(c.job->has_value());
    const ReportJob& job = **c.job;
    EXPECT_EQ(job.reportName, "Gradebook Report 1 (9)");
    EXPECT_EQ(job.firstTest, 1);
    EXPECT_EQ(job.lastTest, 4);
    EXPECT_FALSE(job.useStudentNumber);
    EXPECT_EQ(job.dateText, "Dec 13, 2026");
    EXPECT_EQ(job.copies, 3);
    // The quality question never came up in this run, so the job keeps draft.
    EXPECT_EQ(job.quality, PrintQuality::Draft);
}

TEST(ReportMenu, EscOnTheFirstStepReturnsAndSkippedStepsAreSkippedBothWays) {
    // Neither category is a student number: that question is not asked.
    CollectRun c(classOf(3, 4), ReportItem::Gradebook2,
                 [](ProgramContext& ctx) { ctx.setup.category2Abbreviation = "Age"; });
    ProgramRunner& run = c.run;
    EXPECT_NE(run.row(3).find("(14 tests per page)"), std::string::npos) << run.row(3);
    run.press(ENTER);
    EXPECT_EQ(run.text(3, 5, 21), "Press PgUp, PgDn to s");
    // From the date, one Esc lands on the tests question: the skipped question is passed over
    // backwards as it was forwards.
    run.press(ESC);
    EXPECT_EQ(run.text(3, 5, 16), "Print all tests?");
    run.press(ESC);
    // Needed before the next check, since an empty job would also be seen while the steps are
    // still running.
    ASSERT_TRUE(run.ended());
    EXPECT_FALSE(c.job->has_value());
}

TEST(ReportMenu, DateFormsCycleAndATypedDateIsTrimmed) {
    CollectRun c(classOf(3, 4), ReportItem::Gradebook1,
                 [](ProgramContext& ctx) { ctx.setup.category2Abbreviation = "Age"; });
    ProgramRunner& run = c.run;
    run.press(ENTER);  // all tests
    // Dec 13, 2026: day number floor(365.25 x 2026) + floor(30.6001 x 13) + 13 + 1720982.
    const std::string dayNumber = std::to_string(739996 + 397 + 13 + 1720982);
    struct Step {
        Key key;
        std::string shown;
    };
    // PgUp, F9 and Tab each go one form back, PgDn and F10 one forward. The walk goes from the
    // fourth form back to the first, 12-13-26, then forward to the fifth, 13-12-26.
    const Step steps[] = {
        {PGUP, dayNumber},  {Key{0, scan::F9}, "26-12-13"}, {TAB, "12-13-26"},
        {PGDN, "26-12-13"}, {Key{0, scan::F10}, dayNumber}, {PGDN, "Dec 13, 2026"},
        {PGDN, "13-12-26"},
    };
    for (const Step& s : steps) {
        run.press(s.key);
        // Padded to twelve, the length of the longest form, so that leftovers of a longer date
        // before it would show.
        EXPECT_EQ(run.text(5, 5, 12), padRight(s.shown, 12));
    }
    // The space bar leaves the ready forms and opens a field for typing; it does not put a blank
    // into it.
    run.press(ch(' '));
    const int bells = run.platform().bells();
    run.press(ENTER);  // an empty field is refused
    EXPECT_EQ(run.platform().bells(), bells + 1);
    run.type("Jun 3");
    run.press(ESC);  // text typed: the field starts again
    EXPECT_EQ(run.text(3, 5, 12), "Press PgUp, ");
    run.press(ESC);  // an empty field: the step starts again
    EXPECT_EQ(run.text(5, 5, 12), "Dec 13, 2026");
    run.press(ch(' '));
    // The blanks at both ends must not reach the job, or they would shift the date on the page.
    run.type(" Jun 3 ");
    run.press(ENTER);
    EXPECT_EQ(run.text(3, 5, 19), "Number of copies: 1");
    // One step down from 1 wraps to the highest number, 999.
    run.press(LEFT);
    EXPECT_EQ(run.text(3, 23, 4), "999 ");
    run.press(RIGHT);
    run.press(RIGHT);
    // The two characters after the digit are read as well: the rest of 999 has to be wiped.
    EXPECT_EQ(run.text(3, 23, 4), "2   ");
    run.press(ENTER);
    ASSERT_TRUE(c.job->has_value());
    EXPECT_EQ((*c.job)->dateText, "Jun 3");
    EXPECT_EQ((*c.job)->copies, 2);
}

TEST(ReportMenu, ARangeMarkedBackwardsIsSwappedAndEscStartsTheStepAgain) {
    ReportMenuRun r(classOf(3, 50));
    ProgramRunner& run = r.run;
    r.choose(1);
    run.press(ch('N'));
    EXPECT_EQ(run.text(2, 5, 50), "Select beginning of range and press the space bar.");
    EXPECT_EQ(trimmed(run.text(5, 3, 6)), "T1") << "the Student screen's test list";
    // The bar covers columns 3 to 38, which is 36, and the next column already has another colour.
    EXPECT_EQ(run.attr(5, 3), BLACK_ON_WHITE);
    EXPECT_EQ(run.attr(5, 38), BLACK_ON_WHITE);
    EXPECT_NE(run.attr(5, 39), BLACK_ON_WHITE) << "the bar is 36 wide";
    run.press(RIGHT);  // test 46
    // The list has 45 tests in a column, so one step right from test 1 is test 46, in the same row
    // of the second column.
    EXPECT_EQ(run.attr(5, 42), BLACK_ON_WHITE);
    run.press(RIGHT);
    run.press(UP);  // test 50 from test 1
    // Test 50 is the fifth in the second column, hence row 9. Going up from test 1 wraps to the
    // end of the list.
    EXPECT_EQ(run.attr(9, 42), BLACK_ON_WHITE);
    run.press(ESC);  // nothing marked yet: the step starts again
    EXPECT_EQ(run.text(3, 5, 16), "Print all tests?");
    run.press(ch('N'));
    for (int i = 0; i < 6; ++i) run.press(DOWN);  // test 7
    run.press(ch(' '));
    // Test 7 is in row 11, as test n of the first column is in row 4 + n. The mark stands in
    // column 2, left of the bar.
    EXPECT_EQ(run.text(11, 2, 1), "\x10");
    EXPECT_EQ(run.text(2, 5, 48), "Now select end of range and press the space bar.");
    for (int i = 0; i < 4; ++i) run.press(UP);  // test 3
    run.press(ch(' '));
    // Marked as 7 and then 3, shown as 3 to 7. The count includes both ends: 7 - 3 + 1 = 5.
    EXPECT_EQ(run.text(2, 5, 24), "Print from T3 to T7 (5)?");
    run.press(ch('N'));  // the range goes, the step starts again
    EXPECT_EQ(run.text(3, 5, 16), "Print all tests?");
    run.press(ch('N'));
    // The mark has to be wiped from the screen as well as from the range when the answer is no.
    EXPECT_EQ(run.text(11, 2, 1), " ") << "no mark left";
    // Marking the same test twice is allowed and gives a range of one.
    run.press(ch(' '));
    run.press(ch(' '));
    EXPECT_EQ(run.text(2, 5, 24), "Print from T1 to T1 (1)?");
}

// The steps the gradebook reports do not ask, run on their own: what each answer leaves in the
// job.
TEST(ReportMenu, AttendanceGradeSignatureAndQualitySteps) {
    using Step = std::uint8_t (*)(ProgramContext&, ReportJob&);
    struct Case {
        std::string_view name;
        Step step;
        std::vector<Key> keys;
        std::uint8_t ending;
        std::function<void(const ReportJob&)> check;
    };
    const Case cases[] = {
        {"attendance answers",
         askAttendanceFigures,
         {ch('N'), ENTER, ch('N')},
         ascii::Enter,
         [](const ReportJob& j) {
             // Enter on the middle question keeps its yes, so the two refusals around it must not
             // spill over.
             EXPECT_FALSE(j.showAbsences);
             EXPECT_TRUE(j.showUnauthorised);
             EXPECT_FALSE(j.showLates);
         }},
        // Esc on a later prompt starts the step again with the defaults; on the first, back.
        {"attendance restarted",
         askAttendanceFigures,
         {ch('N'), ESC, ESC},
         ascii::Esc,
         [](const ReportJob& j) { EXPECT_TRUE(j.showAbsences); }},
        {"grade format",
         askGradeFormat,
         {ch('3')},
         ascii::Enter,
         [](const ReportJob& j) { EXPECT_EQ(j.gradeFormat, GradeFormat::Both); }},
        {"signature line",
         askSignatureLine,
         {ENTER},
         ascii::Enter,
         [](const ReportJob& j) {
             // The codes set below come back around the two parts: bold for the label only,
             // underline for the 30 blanks to sign on.
             EXPECT_EQ(j.signatureLine,
                       "<b>Parent/Guardian: </b><u>" + std::string(30, ' ') + "</u>");
         }},
        {"no signature line",
         askSignatureLine,
         {ch('N')},
         ascii::Enter,
         [](const ReportJob& j) { EXPECT_EQ(j.signatureLine, ""); }},
        {"letter quality",
         askQuality,
         {ch('Y')},
         ascii::Enter,
         [](const ReportJob& j) { EXPECT_EQ(j.quality, PrintQuality::NearLetter); }},
        {"draft",
         askQuality,
         {ENTER},
         ascii::Enter,
         [](const ReportJob& j) { EXPECT_EQ(j.quality, PrintQuality::Draft); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        ProgramRunner run;
        auto result = std::make_shared<std::pair<std::uint8_t, ReportJob>>();
        // A value the step must overwrite. When no line is wanted, the step has to clear the text,
        // not just leave it alone.
        result->second.signatureLine = "unset";
        const Step step = c.step;
        run.start([result, step](ProgramContext& ctx) {
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            ctx.setup.printerCodes.boldOn = "<b>";
            ctx.setup.printerCodes.boldOff = "</b>";
            ctx.setup.printerCodes.underlineOn = "<u>";
            ctx.setup.printerCodes.underlineOff = "</u>";
            result->second.reportName = "Progress Report";
            result->first = step(ctx, result->second);
        });
        if (c.step == askAttendanceFigures) {
            EXPECT_EQ(run.text(3, 5, 66),
                      "Include these attendance figures? (press Enter to accept default):");
            EXPECT_EQ(run.text(5, 4, 12), "Days absent:");
            EXPECT_EQ(run.text(5, 18, 10), " [YES] no ");
            EXPECT_EQ(run.text(5, 29, 13), "Unauth'd abs:");
            EXPECT_EQ(run.text(5, 55, 11), "Times Late:");
        }
        for (const Key& key : c.keys) run.press(key);
        ASSERT_TRUE(run.ended()) << run.screenText();
        EXPECT_EQ(result->first, c.ending);
        // Called without a test, because each case in this table has a check; calling an empty
        // std::function would throw.
        c.check(result->second);
    }
}

TEST(ReportMenu, TitleFromTheListsOrTheTeachersOwn) {
    struct Case {
        std::vector<Key> keys;
        std::string shown;  // centred in the box's 22 columns
        std::string title;
    };
    // Digits choose from the first list and then from the second. The same second choice gives
    // THIRD TERM after 3 and MIDTERM after 5. The last two cases end without a title, which is
    // allowed.
    const Case cases[] = {
        {{ch('3'), ch('1')}, "      THIRD TERM      ", "THIRD TERM"},
        {{ch('5'), ch('1')}, "       MIDTERM        ", "MIDTERM"},
        {{ch('8'), ch('8')}, std::string(22, ' '), ""},
        {{ch('9'), ENTER}, std::string(22, ' '), ""},
    };
    for (const Case& c : cases) {
        ProgramRunner run;
        // Stays as it is if the step ends with Esc, so that an unfinished title cannot pass for an
        // empty one.
        auto title = std::make_shared<std::string>("unset");
        run.start([title](ProgramContext& ctx) {
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            ReportJob job;
            job.reportName = "Attendance Report";
            if (buildReportTitle(ctx, job) != ascii::Esc) *title = job.reportTitle;
        });
        EXPECT_EQ(run.text(3, 5, 49), "From the two lists, build a title for the report:");
        // The frame is 24 columns wide, from 29 to 52, which leaves 22 inside from column 30.
        EXPECT_EQ(run.text(5, 29, 24),
                  "\xD5" + std::string(7, '\xCD') + " Title " + std::string(8, '\xCD') + "\xB8");
        // The name is put in capitals and centred. An odd blank goes to the right: 17 letters
        // leave 5 blanks, 2 before and 3 after.
        EXPECT_EQ(run.text(8, 30, 22), "  ATTENDANCE REPORT   ");
        EXPECT_EQ(run.text(10, 29, 1), "\xD4");
        for (const Key& key : c.keys) run.press(key);
        EXPECT_EQ(run.text(6, 30, 22), c.shown);
        EXPECT_EQ(run.text(23, 5, 9), "Finished?");
        run.press(ENTER);
        ASSERT_TRUE(run.ended());
        EXPECT_EQ(*title, c.title);
    }
}

TEST(ReportMenu, TitleStepsBackAndStartsAgain) {
    ProgramRunner run;
    auto result = std::make_shared<std::pair<int, std::string>>(0, "");
    run.start([result](ProgramContext& ctx) {
        clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
        ReportJob job;
        job.reportName = "Class Summary";
        result->first = buildReportTitle(ctx, job);
        result->second = job.reportTitle;
    });
    run.press(ch('2'));
    // Six letters alone would be centred after 8 blanks. There are 7, so the text already carries
    // the blank that parts it from the second word.
    EXPECT_EQ(trimmed(run.text(6, 30, 22)), "       SECOND");
    run.press(ESC);  // Esc in the second list starts the step again, the title empty
    EXPECT_EQ(trimmed(run.text(6, 30, 22)), "");
    run.press(ch('9'));
    run.type("spring");
    run.press(ESC);  // text typed: the field starts again
    // The dots are the filler of an empty field, so the typed text is gone but the field is still
    // open.
    EXPECT_EQ(run.text(20, 14, 6), "\xF9\xF9\xF9\xF9\xF9\xF9");
    run.press(ESC);  // empty: the step starts again
    EXPECT_EQ(run.text(20, 14, 6), "      ");
    run.press(ch('9'));
    run.type("spring review");
    run.press(ENTER);
    // Text typed in small letters is put in capitals and centred like a title from the lists: 13
    // letters leave 4 blanks before and 5 after.
    EXPECT_EQ(run.text(6, 30, 22), "    SPRING REVIEW     ");
    run.press(ch('N'));  // not finished: again from nothing
    EXPECT_EQ(trimmed(run.text(6, 30, 22)), "");
    run.press(ESC);  // Esc on the first list: one step back
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(result->first, ascii::Esc);
}

TEST(ReportMenu, AFailedDestinationTakesTheErrorPath) {
    VirtualOptions options;
    // Ten pieces of ten characters are offered below, well beyond this limit, so one of the writes
    // has to fail.
    options.printers = {{"LPT1", {VirtualPrinterPort::Behaviour::StopsAfter, 30}}};
    ProgramRunner run(options);
    auto wrote = std::make_shared<bool>(true);
    run.start([wrote](ProgramContext& ctx) {
        clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
        putText(ctx, 10, 10, "behind", colourAttr(ctx, Role::White, Role::Blue));
        saveScreen(ctx, 2);
        ctx.print.destination = "LPT1";
        // Shows the Ready To Print question and returns only once it is answered. After Esc there
        // is no open channel to write to.
        if (openPrintChannel(ctx, 0, 1) == ascii::Esc) return;
        ChannelReportOutput out(ctx);
        // Stops at the first write that is refused, so the error is reported once and nothing more
        // is sent to the port.
        for (int i = 0; i < 10 && *wrote; ++i) *wrote = out.text("0123456789");
        if (!*wrote) reportPrintFailed(ctx);
        // Keeps the program running after the error message has closed, so the screen underneath
        // can still be read. The key that closes the message is taken before this point.
        waitKey(ctx);
    });
    run.press(ENTER);  // Ready To Print
    EXPECT_FALSE(*wrote);
    EXPECT_TRUE(run.find("ERROR PRINTING TO LPT1")) << run.screenText();
    EXPECT_TRUE(run.find("Press any key to return to Report menu."));
    // Nothing in the lambda closes the channel, so the failure path itself must have done it.
    EXPECT_EQ(run.platform().closedPrintJobs("LPT1"), 1);
    run.press(ch(' '));
    EXPECT_FALSE(run.find("ERROR PRINTING"));
    EXPECT_FALSE(run.find("Printing..."));
}

// The keys of a gradebook report's steps with their first answers: all tests, names, today's
// fourth date form, one copy; then Ready To Print.
void printGradebookWithDefaults(ReportMenuRun& r, int item) {
    r.choose(item);
    r.run.press(ENTER);  // all tests
    r.run.press(ENTER);  // names, not student numbers
    r.run.press(ENTER);  // the date shown first
    r.run.press(ENTER);  // one copy
    ASSERT_TRUE(r.shows("Ready To Print")) << r.run.screenText();
}

// What the report sends for the class, with the options the steps above collect.
std::string expectedGradebook(const ClassRecord& record, ReportItem item) {
    // Has to mirror the default answers by hand. If a step gets another default, this job must
    // change with it.
    ReportJob job;
    job.reportNumber = item;
    job.firstTest = 1;
    job.lastTest = record.testCount;
    job.dateText = "Dec 13, 2026";
    test_support::CollectingReportOutput out;
    // An expectation and not an assertion, because an assertion can only be used in a function
    // that returns nothing.
    EXPECT_EQ(printGradebookReport(record, SetupRecord{}, job, out), ReportEnd::Finished);
    return out.bytes;
}

TEST(GradebookPrint, BothReportsGoThroughTheChannelAfterTheInitialiseSequence) {
    for (const int item : {1, 2}) {
        SCOPED_TRACE(item);
        auto record = classOf(5, 12);
        // Worked out before the record is moved into the run on the next line. The menu number
        // serves directly as the report's value.
        const std::string report = expectedGradebook(*record, static_cast<ReportItem>(item));
        ReportMenuRun r(std::move(record));
        printGradebookWithDefaults(r, item);
        r.run.press(ENTER);
        EXPECT_TRUE(r.shows("Print a Report")) << "back at the menu: " << r.run.screenText();
        EXPECT_FALSE(r.shows("Printing..."));
        EXPECT_EQ(r.run.platform().closedPrintJobs("LPT1"), 1);
        // The pages follow the initialise sequence directly, with no blank lines between them.
        EXPECT_EQ(r.run.platform().printed("LPT1"),
                  r.run.ctx().setup.printerCodes.initialise + report);
    }
}

// A To-A-File name ending in .CSV gets the class's table, as the companion command exports
// it, in place of printed pages.
TEST(GradebookPrint, ACsvFileNameGetsTheClassTableInsteadOfPages) {
    for (const int item : {1, 2}) {
        SCOPED_TRACE(item);
        // Declared before the run, so the folder is removed only after the program using it as
        // drive C has gone.
        TemporaryFolder c;
        VirtualOptions options;
        options.drives = {{'C', c.path()}};
        auto record = classOf(3, 4);
        // The table covers tests 1 to 4, the whole range that the first answer selects.
        const std::string expected = classToCsv(*record, SetupRecord{}, 1, 4);
        ReportMenuRun r(std::move(record), {}, true, options);
        r.run.press(alt('F'));
        r.run.type("grades.csv");
        r.run.press(ENTER);
        r.choose(item);
        for (int step = 0; step < 4; ++step) r.run.press(ENTER);  // the steps' first answers
        // A table needs no paper in place, so after the last step the confirmation is passed over
        // and the menu comes back by itself.
        EXPECT_FALSE(r.shows("Ready To Print")) << r.run.screenText();
        EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
        EXPECT_EQ(r.run.platform().printJobs("LPT1"), 0);
        // Read from the host's folder as raw bytes, so line ends are compared too. The name
        // arrives in capitals.
        const Bytes written = readHostFile(c.path() / "GRADES.CSV");
        EXPECT_EQ(std::string(written.begin(), written.end()), expected);
    }
}

TEST(GradebookPrint, OnTheScreenTheReportShowsWithoutCodesAndWaitsForAKey) {
    ReportMenuRun r(buildSampleClass());
    r.run.press(alt('F'));
    r.run.type("SCRN:");
    r.run.press(ENTER);
    EXPECT_TRUE(r.shows("Output re-directed to SCRN:")) << r.run.screenText();
    printGradebookWithDefaults(r, 2);
    r.run.press(ENTER);
    EXPECT_TRUE(r.shows("Zielinski, Hanna")) << "the last student: " << r.run.screenText();
    EXPECT_TRUE(r.shows("TEST AVERAGE-->")) << r.run.screenText();
    EXPECT_FALSE(r.shows("\x1B")) << "no printer code reaches the screen";
    // Compares what the display was last given with what the program has written to its screen.
    // They differ if the rows are written but the display is not refreshed before the wait for a
    // key.
    EXPECT_TRUE(r.run.platform().shownScreen() ==
                std::as_const(*r.run.ctx().platform.console).screen())
        << "the display shows the whole report, not only what was there at its first frame";
    // The output went to the screen instead of the port, so no printer job may have been opened.
    EXPECT_EQ(r.run.platform().printJobs("LPT1"), 0);
    r.run.press(ch(' '));
    EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
    EXPECT_FALSE(r.shows("TEST AVERAGE-->"));
}

TEST(GradebookPrint, AKeyPressedWhilePrintingStopsTheJobWithNoMessage) {
    ReportMenuRun r(classOf(6, 3));
    printGradebookWithDefaults(r, 1);
    r.run.pressTogether({ENTER, ch(' ')});  // a key already waiting when the first row is due
    EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
    EXPECT_FALSE(r.shows("ERROR"));
    // An aborted job is closed just as a finished one is, or the port would stay taken.
    EXPECT_EQ(r.run.platform().closedPrintJobs("LPT1"), 1);
    const std::string printed = r.run.platform().printed("LPT1");
    // The waiting key is looked at when a row is due, after the header has been sent. So the
    // printout holds the start of the page but not the averages at its end.
    EXPECT_NE(printed.find("CLASS: CHE-3A1"), std::string::npos) << "the page header went out";
    EXPECT_EQ(printed.find("TEST AVERAGE-->"), std::string::npos) << "nothing after the abort";
}

TEST(GradebookPrint, APrinterThatFailsMidReportOrAsItClosesTakesTheErrorPath) {
    // The second port takes every byte and fails only at the close, so the result of closing has
    // to be checked as well as that of each write.
    const std::pair<const char*, VirtualPrinterPort> ports[] = {
        {"stops taking output", {VirtualPrinterPort::Behaviour::StopsAfter, 400}},
        {"fails as the job closes", {VirtualPrinterPort::Behaviour::FailsAtEnd, 0}},
    };
    for (const auto& [name, port] : ports) {
        SCOPED_TRACE(name);
        VirtualOptions options;
        options.printers = {{"LPT1", port}};
        // Forty students and 20 tests, at 14 tests a page, give far more output than the first
        // port accepts.
        ReportMenuRun r(classOf(40, 20), {}, true, options);
        printGradebookWithDefaults(r, 2);
        r.run.press(ENTER);
        EXPECT_TRUE(r.shows("ERROR PRINTING TO LPT1")) << r.run.screenText();
        EXPECT_TRUE(r.shows("Press any key to return to Report menu."));
        // Holds for both ports: a failure during the close must not lead to a second close.
        EXPECT_EQ(r.run.platform().closedPrintJobs("LPT1"), 1) << "the job is closed";
        r.run.press(ch(' '));
        EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
        EXPECT_FALSE(r.shows("Printing..."));
        EXPECT_FALSE(r.shows("ERROR PRINTING"));
    }
}

}  // namespace
}  // namespace svnx
