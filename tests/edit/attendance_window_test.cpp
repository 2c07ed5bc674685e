/*
 * Runs the attendance window over a plain blue screen and checks its layout, its keys and what
 * reaches the student record. Steps change only the window's own counts; Enter or paging stores
 * them, while Esc drops them. Small fixtures start the program and leave it waiting in the window,
 * so each test simply presses keys and looks. One fixture repeats the Test screen's loop, in which
 * the outcome of one window decides which student the next one shows.
 */
#include "edit/attendance_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "logic/edit/attendance.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

constexpr std::uint8_t BLACK_ON_CYAN = 0x30, BRIGHT_WHITE_ON_BLACK = 0x0F,
                       BRIGHT_WHITE_ON_RED = 0x4F, WHITE_ON_BLUE = 0x17;
// As the cursor colour it becomes the background, the high four bits of 0x4F.
constexpr int RED = 4;

// A value line from l + 3: label, count right-aligned in 3, a blank, the change field.
std::string valueLine(std::string_view label, std::string_view count, std::string_view change) {
    // The count may have three characters at most, or the unsigned subtraction wraps. A label of
    // 20, the count, a blank and a change of up to four fill the 28 columns.
    std::string line(label);
    line += std::string(3 - count.size(), ' ') + std::string(count) + " " + std::string(change);
    line.resize(28, ' ');
    return line;
}

// A row of the window from l + 3: the contents padded to 28 columns, then the right border.
std::string bordered(std::string_view contents) {
    std::string row(contents);
    // Pads short contents and cuts long ones, so the border added next lands on column 28 + 28 =
    // 56.
    row.resize(28, ' ');
    row.push_back('\xBA');
    return row;
}

constexpr std::string_view ABSENCES = "    Total absences: ";
constexpr std::string_view UNAUTHORISED = " Unauth'd absences: ";
constexpr std::string_view LATES = "        Times late: ";
constexpr std::string_view EDIT_WITH = "Edit with:   \x18 \x19    \x11\xCD \xCD\x10";

// Three online students, student 2 with 4 absences, 1 unauthorised, 2 lates, student 3 with
// 999 lates; open() runs `body` over a blue screen.
struct AttendanceRun {
    AttendanceRun() {
        ProgramContext& ctx = run.ctx();
        ctx.classRecord = *test_support::buildClass({}, {{}, {}, {}});
        ctx.classRecord.students[2].absences = 4;
        ctx.classRecord.students[2].unauthorisedAbsences = 1;
        ctx.classRecord.students[2].lates = 2;
        ctx.classRecord.students[3].lates = 999;
        ctx.setup.cursorColour = RED;
    }
    void open(std::function<void(ProgramContext&)> body) {
        // The body is captured by value because it is still waiting for keys after open() has
        // returned.
        run.start([body](ProgramContext& c) {
            clearScreen(c, colourAttr(c, Role::White, Role::Blue));
            body(c);
        });
    }
    StudentEntry& student(int s) { return run.ctx().classRecord.students[s]; }
    bool changesMade() { return run.ctx().classRecord.changesMade; }
    ProgramRunner run;
};

// The window for one student on the Student screen; the outcome is kept.
struct StudentScreenWindow : AttendanceRun {
    explicit StudentScreenWindow(int s) {
        // The lambda keeps a pointer to this object and writes the outcome when the window closes,
        // so the object must stay where it is until then.
        open([this, s](ProgramContext& ctx) {
            outcome = updateAttendance(ctx, s, AttendancePlacement{});
        });
    }
    AttendanceOutcome outcome = AttendanceOutcome::Closed;
};

TEST(AttendanceWindow, StudentScreenLayoutAndSelection) {
    StudentScreenWindow w(2);
    ProgramRunner& run = w.run;
    // Box rows 10..19 from column 25 to 56, the student's name in the top border.
    EXPECT_EQ(run.text(10, 25, 1), "\xC9");
    EXPECT_EQ(run.text(10, 56, 1), "\xBB");
    EXPECT_EQ(run.text(19, 25, 1), "\xC8");
    EXPECT_EQ(run.text(19, 56, 1), "\xBC");
    EXPECT_NE(run.row(10).find("[Student 2]"), std::string::npos) << run.row(10);
    // From l + 3 to the right border; no paging line on the Student screen.
    std::string bottom(28, '\xCD');
    bottom.push_back('\xBC');
    // Nine rows, 11 to 19, compared from column 28. The three counts stand on rows 12, 14 and 16,
    // with empty rows between.
    EXPECT_TRUE(run.showsRows(
        11,
        {bordered(""), bordered(valueLine(ABSENCES, "4", "")), bordered(""),
         bordered(valueLine(UNAUTHORISED, "1", "")), bordered(""),
         bordered(valueLine(LATES, "2", "")), bordered(""), bordered(EDIT_WITH), bottom},
        28));

    // The selected label is highlighted in l + 3 .. l + 20, the rest of the window plain.
    auto highlighted = [&](int row) {
        // Looks at the first and last highlighted columns and at the one just beyond, so a bar too
        // short or too long fails.
        return run.attr(row, 28) == BRIGHT_WHITE_ON_BLACK &&
               run.attr(row, 45) == BRIGHT_WHITE_ON_BLACK && run.attr(row, 46) == BLACK_ON_CYAN;
    };
    EXPECT_TRUE(highlighted(12));
    EXPECT_FALSE(highlighted(14));
    EXPECT_EQ(run.attr(12, 50), BLACK_ON_CYAN);
    run.press(DOWN);
    EXPECT_FALSE(highlighted(12));
    EXPECT_TRUE(highlighted(14));
    run.press(UP);
    // The first Up returns to row 12 and the second goes round from the first line to the last,
    // row 16.
    run.press(UP);
    EXPECT_TRUE(highlighted(16));
}

TEST(AttendanceWindow, StepsShowTheChangeAndEnterStoresIt) {
    StudentScreenWindow w(2);
    ProgramRunner& run = w.run;
    // Three steps up and one down make +2, so 4 becomes 6.
    for (Key k : {RIGHT, RIGHT, RIGHT, LEFT}) run.press(k);
    EXPECT_EQ(run.text(12, 28, 28), valueLine(ABSENCES, "6", "+2  ")) << run.screenText();
    // Column 50 is the last digit of the count: the label fills columns 28 to 47 and the count 48
    // to 50.
    EXPECT_EQ(run.attr(12, 50), BRIGHT_WHITE_ON_RED);  // differs from the stored count
    run.press(DOWN);
    run.press(DOWN);
    // Three steps from 2 would give -1. The count stops at 0, and the change shown is the real
    // difference, -2.
    for (Key k : {LEFT, LEFT, LEFT}) run.press(k);
    EXPECT_EQ(run.text(16, 28, 28), valueLine(LATES, "0", "-2  "));  // stops at 0
    EXPECT_EQ(w.student(2).absences, 4);                             // nothing stored yet
    // Earlier sounds are dropped, so the single tone expected below can come only from closing
    // with Enter.
    run.platform().clearSounds();
    run.press(ENTER);
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(attendanceOf(w.student(2)), (AttendanceCounts{6, 1, 0}));
    EXPECT_TRUE(w.changesMade());
    EXPECT_EQ(w.outcome, AttendanceOutcome::Closed);
    EXPECT_EQ(run.platform().tones(), (std::vector<Tone>{{8000, 1}}));
    // The rows under the box, and one more below it, must be blank again.
    for (int r = 10; r <= 20; ++r) EXPECT_EQ(run.row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(run.attr(12, 50), WHITE_ON_BLUE);
    EXPECT_FALSE(run.ctx().toolkit.boxShowing);
}

TEST(AttendanceWindow, SteppingBackAndStoringTheSameValuesChangesNothing) {
    StudentScreenWindow w(2);
    w.run.press(RIGHT);
    w.run.press(LEFT);
    // The change is measured against the stored count, so stepping there and back leaves no sign
    // and no colour.
    EXPECT_EQ(w.run.text(12, 28, 28), valueLine(ABSENCES, "4", ""));
    EXPECT_EQ(w.run.attr(12, 50), BLACK_ON_CYAN);
    w.run.press(ENTER);
    ASSERT_TRUE(w.run.ended());
    EXPECT_FALSE(w.changesMade());
}

TEST(AttendanceWindow, EscAfterAChangeStartsAgainEscThenCloses) {
    StudentScreenWindow w(3);
    ProgramRunner& run = w.run;
    run.press(DOWN);
    run.press(DOWN);
    run.press(RIGHT);  // 999 stays 999, yet counts as a change
    EXPECT_EQ(run.text(16, 28, 28), valueLine(LATES, "999", ""));
    run.press(LEFT);
    run.press(LEFT);
    EXPECT_EQ(run.text(16, 28, 28), valueLine(LATES, "997", "-2  "));
    // The first Esc after a change only restores the stored counts and the first line. A second
    // one, with nothing changed since, closes the window.
    run.press(ESC);
    ASSERT_FALSE(run.ended());
    EXPECT_EQ(run.text(16, 28, 28), valueLine(LATES, "999", ""));
    EXPECT_EQ(run.attr(12, 28), BRIGHT_WHITE_ON_BLACK);  // back on the first line
    run.press(ESC);
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(w.student(3).lates, 999);
    EXPECT_FALSE(w.changesMade());
}

// Valid students here are 1 to 3. For a slot outside that range the call returns without drawing
// or waiting for a key.
TEST(AttendanceWindow, NoStudentNoWindow) {
    for (int slot : {0, 4, 90}) {
        StudentScreenWindow w(slot);
        EXPECT_TRUE(w.run.ended()) << slot;
        EXPECT_EQ(w.run.row(12), std::string(80, ' ')) << slot;
    }
}

TEST(AttendanceWindow, TestScreenPlacementBesideTheCursor) {
    struct Case {
        const char* name;
        AttendancePlacement placement;
        int top, left, bottom;
        bool pagingLine;
    };
    // With the cursor up to column 37 the box opens at column 43, from 38 on at column 5, so its
    // 32 columns do not cover the cursor. It starts on the cursor's row but no lower than 38: row
    // 45 gives 38 to 48. From the Notes editor the paging line is missing and the box is one row
    // shorter, 20 to 29. The Student screen ignores the cursor.
    const std::vector<Case> cases = {
        {"left half, low row", {AttendanceScreen::Test, 45, 3, false}, 38, 43, 48, true},
        {"left half, column 37", {AttendanceScreen::Test, 20, 37, false}, 20, 43, 30, true},
        {"right half", {AttendanceScreen::Test, 7, 38, false}, 7, 5, 17, true},
        {"from the Notes editor", {AttendanceScreen::Test, 20, 50, true}, 20, 5, 29, false},
        {"Student screen from the Notes editor",
         {AttendanceScreen::Student, 40, 50, true},
         10,
         25,
         19,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttendanceRun w;
        w.open([p = c.placement](ProgramContext& ctx) { updateAttendance(ctx, 2, p); });
        ProgramRunner& run = w.run;
        EXPECT_EQ(run.text(c.top, c.left, 1), "\xC9") << run.screenText();
        EXPECT_EQ(run.text(c.bottom, c.left + 31, 1), "\xBC");
        EXPECT_EQ(run.text(c.top + 2, c.left + 3, 28), valueLine(ABSENCES, "4", ""));
        EXPECT_EQ(run.text(c.top + 8, c.left + 3, 25), EDIT_WITH);
        // Without the paging line, the bottom border already stands on this row.
        EXPECT_EQ(run.text(c.top + 9, c.left + 3, 25),
                  c.pagingLine ? "[Next student: PgUp/PgDn]" : std::string(25, '\xCD'));
    }
}

// The Test screen's loop as the Edit screens run it: student s sits on row 4 + s.
struct TestScreenPaging : AttendanceRun {
    explicit TestScreenPaging(int first, bool fromNotes = false) {
        open([this, first, fromNotes](ProgramContext& ctx) {
            int s = first;
            for (;;) {
                // Noted before each window opens, so the list shows every student displayed,
                // including the one on whom it was closed.
                visited.push_back(s);
                const AttendanceOutcome o =
                    updateAttendance(ctx, s, {AttendanceScreen::Test, 4 + s, 3, fromNotes});
                if (o == AttendanceOutcome::Closed) return;
                // Goes round at both ends: with three students, next after 3 is 1 and previous
                // before 1 is 3.
                s = neighbouringStudent(s, ctx.classRecord.onlineCount,
                                        o == AttendanceOutcome::PreviousStudent
                                            ? AttendanceAction::StorePrevious
                                            : AttendanceAction::StoreNext);
            }
        });
    }
    std::vector<int> visited;
};

TEST(AttendanceWindow, PagingOnTheTestScreenStoresAndGoesOn) {
    TestScreenPaging w(3);
    ProgramRunner& run = w.run;
    run.press(RIGHT);
    run.platform().clearSounds();
    run.press(PGDN);  // from the last student to the first
    // Paging stores just as Enter does; student 3 had no absences before the one step.
    EXPECT_EQ(w.student(3).absences, 1);
    EXPECT_TRUE(w.changesMade());
    EXPECT_TRUE(run.platform().tones().empty());  // no exit click when paging
    EXPECT_NE(run.row(5).find("[Student 1]"), std::string::npos) << run.screenText();
    run.press(PGUP);  // back round to the last
    EXPECT_NE(run.row(7).find("[Student 3]"), std::string::npos) << run.screenText();
    // The box starts at column 43, so its lines start at 46. The stored 1 is now the base for
    // comparison, so no change is shown.
    EXPECT_EQ(run.text(9, 46, 28), valueLine(ABSENCES, "1", ""));
    run.press(PGUP);
    run.press(TAB);
    run.press(ESC);
    ASSERT_TRUE(run.ended());
    // PgDn leads from 3 to 1, PgUp back to 3 and on to 2, and Tab forward to 3, where Esc ends the
    // loop.
    EXPECT_EQ(w.visited, (std::vector<int>{3, 1, 3, 2, 3}));
}

TEST(AttendanceWindow, FromTheNotesEditorNoPagingAndNoExitClick) {
    TestScreenPaging w(2, true);
    ProgramRunner& run = w.run;
    // PgDn and Tab are tried before any step, to show that they neither close the window nor move
    // to another student.
    run.press(PGDN);
    run.press(TAB);
    EXPECT_FALSE(run.ended());
    run.press(RIGHT);
    run.platform().clearSounds();
    run.press(ENTER);
    ASSERT_TRUE(run.ended());
    EXPECT_TRUE(run.platform().tones().empty());
    EXPECT_EQ(w.student(2).absences, 5);
    // One visit only: had either paging key been accepted, the loop would have noted a second
    // student.
    EXPECT_EQ(w.visited, (std::vector<int>{2}));
}

}  // namespace
}  // namespace svnx
