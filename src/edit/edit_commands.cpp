/*
 * Links the keys of the Edit screens to their handlers through one constant table, searched by key
 * or by action. A handler receives the EditSession, takes the program context and cursor position
 * from it, and either calls back into the session or runs another screen. Handlers that cover the
 * Edit screen with the notes, planner or report menu save its page first, then restore it and
 * redraw when they return. A change of trend period is followed by a recalculation of the marks
 * before the screens are drawn.
 */
#include "edit/edit_commands.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "classfile/administrative_details.h"
#include "classfile/password.h"
#include "edit/arrange_screen.h"
#include "edit/attendance_window.h"
#include "edit/class_options.h"
#include "edit/edit_painter.h"
#include "edit/edit_session.h"
#include "edit/group_weights_screen.h"
#include "edit/offline_commands.h"
#include "edit/positioning_command.h"
#include "logic/marks/recalculation.h"
#include "logic/notes/notes_file.h"
#include "logic/text/text_helpers.h"
#include "logic/util/auto_dialer.h"
#include "notes/lesson_planner_screen.h"
#include "notes/notes_screen.h"
#include "reports/report_menu_screen.h"
#include "services/file_services.h"
#include "services/print_channel.h"
#include "stats/class_stats_window.h"
#include "stats/graph_screen.h"
#include "toolkit/toolkit.h"
#include "util/auto_dialer.h"
#include "util/temporary_exit.h"

namespace svnx {
namespace {

void save(EditSession& s) {
    saveClass(s.context());
}
void quickCopyA(EditSession& s) {
    saveClassCopy(s.context(), 'A');
}
void quickCopyB(EditSession& s) {
    saveClassCopy(s.context(), 'B');
}
void quit(EditSession& s) {
    s.quitDialogue();
}
void help(EditSession& s) {
    s.showHelp();
}
void cursorColour(EditSession& s) {
    s.stepCursorColour();
}
void gradeEntryMode(EditSession& s) {
    s.cycleGradeEntryMode();
}
void fillColumn(EditSession& s) {
    s.fillRawScoreColumn();
}
void classStatistics(EditSession& s) {
    showClassStats(s.context());
}
void printToFile(EditSession& s) {
    printScreenToFile(s.context());
}
void attendance(EditSession& s) {
    s.updateAttendanceUnderCursor();
}
void trendPeriod(EditSession& s) {
    ProgramContext& ctx = s.context();
    // False means the period is as it was, so the marks and both screens are still right and
    // nothing is drawn.
    if (!changeTrendPeriod(ctx)) return;
    // Each student's trend follows the new period: the marks as the screens open, then both
    // screens drawn again.
    recalculateAll(ctx.classRecord, ctx.setup);
    s.redrawAll();
}
void temporaryExitKey(EditSession& s) {
    temporaryExitFromEdit(s.context(), pageOf(s.navigation().screen));
    invalidateClock(s.context());
}
// On a filled category cell of the Student screen (where teachers keep a telephone number)
// that text is dialled for the current student; anywhere else the dialer asks for a number.
void dial(EditSession& s) {
    ProgramContext& ctx = s.context();
    const EditNavigation& nav = s.navigation();
    if (nav.screen == EditScreen::Student) {
        const CellKind kind = cellUnderCursor(nav, EditScreen::Student).spot.kind;
        if (kind == CellKind::Category1 || kind == CellKind::Category2) {
            const StudentEntry& student = ctx.classRecord.students[nav.currentStudent];
            // The view looks into the student's record, and trimming only moves its end, so the
            // stored category keeps its blanks. A category of blanks only becomes empty and falls
            // through to the dialer's own question.
            std::string_view number =
                kind == CellKind::Category1 ? student.category1 : student.category2;
            while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
            if (!number.empty()) {
                autoDial(ctx, number, student.name);
                return;
            }
        }
    }
    autoDial(ctx, ASK_FOR_NUMBER);
}
// Alt-0 locks the Edit screens, and opens them again with the password. Without a password
// there is no lock.
void lock(EditSession& s) {
    ProgramContext& ctx = s.context();
    if (!passwordSet(ctx)) {
        beep(ctx, false);
        return;
    }
    // Locking asks for nothing and returns here; only unlocking goes on to the password check.
    // After a failed check the lock stays on, and the clock is drawn again either way.
    if (!s.navigation().locked) {
        s.switchLockOn();
        return;
    }
    if (checkPassword(ctx, PasswordCheckMode::Unlock)) s.switchLockOff();
    invalidateClock(ctx);
    showClock(ctx);
}
// Alt-R: the report menu over the Edit screens kept in their pages. The teacher may leave the
// class from there, as from the quit dialogue.
void reports(EditSession& s) {
    ProgramContext& ctx = s.context();
    const int page = pageOf(s.navigation().screen);
    // The page must be kept before the menu draws over it. It is put back only when the teacher
    // stays in the class, because leave() ends the work on these screens.
    saveScreen(ctx, page);
    runReportMenu(ctx);
    // The menu tells through printMode that the class is to be left. The answer has to be read
    // before the next line sets the mode back to Report, or the request would be lost; without
    // that reset, the next visit would start with the old request.
    const bool leaving = ctx.print.printMode == PrintMode::LeaveClass;
    ctx.print.printMode = PrintMode::Report;
    if (leaving) {
        s.leave();
        return;
    }
    restoreScreen(ctx, page);
    s.redrawAll();
    showClock(ctx);
}
// Alt-G: the graph of the item under the cursor. The graphs hand Alt-R and a quit to the
// Main Menu back here; a trend period changed there is followed as Alt-P follows it.
void graphs(EditSession& s) {
    ProgramContext& ctx = s.context();
    bool periodChanged = false;
    GraphHooks hooks;
    // The hooks capture local variables by reference, which holds because showGraphs is called
    // from this function while they exist. The marks are recalculated at once, but drawing the
    // Edit screens waits until the graphs are closed.
    hooks.changeTrendPeriod = [&] {
        if (!changeTrendPeriod(ctx)) return false;
        recalculateAll(ctx.classRecord, ctx.setup);
        periodChanged = true;
        return true;
    };
    hooks.passwordInForce = [&] { return passwordSet(ctx); };
    hooks.unlock = [&] { return checkPassword(ctx, PasswordCheckMode::Unlock); };
    const GraphExit exit = showGraphs(ctx, graphItemUnderCursor(s.navigation()),
                                      pageOf(s.navigation().screen), s.navigation().locked, hooks);
    // Comes before the exit is looked at, so that reports() saves a page that already shows the
    // marks of the new period.
    if (periodChanged) s.redrawAll();
    if (exit == GraphExit::Quit) {
        s.leave();
        return;
    }
    if (exit == GraphExit::Reports) {
        // reports() restores the page and shows the clock itself, so nothing is left to do here.
        reports(s);
        return;
    }
    showClock(ctx);
}
// Alt-N: the Notes of the student or test under the cursor, or of the class on its cell.
void notes(EditSession& s) {
    ProgramContext& ctx = s.context();
    NotesRequest request;
    const CursorCell cell = cellUnderCursor(s.navigation(), s.navigation().screen);
    // The class cell is dealt with first, so takeItemUnderCursor is asked only when the cursor is
    // somewhere else.
    if (cell.spot.kind == CellKind::ClassName) {
        request.kind = NotesKind::Class;
        request.entryName = ctx.classRecord.className;
    } else if (s.takeItemUnderCursor() == EditItem::Student) {
        const int student = s.navigation().currentStudent;
        // The number is checked against 1..onlineCount before it is used as an index. An unused
        // row and a student with a blank name both give an empty name, and so the same beep, with
        // no notes opened.
        const std::string name =
            student >= 1 && student <= ctx.classRecord.onlineCount
                ? trimTrailingBlanks(
                      ctx.classRecord.students[static_cast<std::size_t>(student)].name)
                : std::string();
        if (name.empty()) {
            beep(ctx, false);
            return;
        }
        request.kind = NotesKind::Student;
        request.entryName = name;
        request.attendance = [&ctx, student] { updateAttendance(ctx, student, {}); };
    } else {
        const int t = s.navigation().currentTest;
        // The order matters: the range is tested first, so that a number outside 1..testCount is
        // never used as an index into the tests.
        if (t < 1 || t > ctx.classRecord.testCount ||
            trimTrailingBlanks(ctx.classRecord.tests[static_cast<std::size_t>(t)].name).empty()) {
            beep(ctx, false);
            return;
        }
        const TestEntry& test = ctx.classRecord.tests[static_cast<std::size_t>(t)];
        // The entry name of a test's notes is made from its name and its date, so a test without a
        // date is refused before a name is built.
        if (trimTrailingBlanks(test.date).empty()) {
            refuseUndatedTestNotes(ctx);
            return;
        }
        request.kind = NotesKind::Test;
        request.entryName = testNotesName(test.name, test.date);
        request.newLines = newTestLines(test.description, test.maxScore, test.weight);
    }
    // Worked out once, so that the save and the restore use the same page. All refusals return
    // above this point, before the screen is touched.
    const int page = pageOf(s.navigation().screen);
    saveScreen(ctx, page);
    runNotes(ctx, request);
    restoreScreen(ctx, page);
    s.redrawAll();
    invalidateClock(ctx);
    showClock(ctx);
}
// Alt-L: the Lesson planner of the class.
void lessonPlanner(EditSession& s) {
    ProgramContext& ctx = s.context();
    const int page = pageOf(s.navigation().screen);
    saveScreen(ctx, page);
    runLessonPlanner(ctx);
    restoreScreen(ctx, page);
    s.redrawAll();
    invalidateClock(ctx);
    showClock(ctx);
}
// Has no key in the table: its entry holds 0 and 0, which both key searches skip, so it is reached
// through editCommandFor.
void classDetails(EditSession& s) {
    administrativeDetails(s.context(), AdminMode::OpenClass);
    s.redrawAll();
}

// EditCommand is a plain function pointer that carries no direction, so each arrow needs a handler
// of its own for positionItem.
void positionUp(EditSession& s) {
    positionItem(s, PositionKey::Up);
}
void positionDown(EditSession& s) {
    positionItem(s, PositionKey::Down);
}
void positionLeft(EditSession& s) {
    positionItem(s, PositionKey::Left);
}
void positionRight(EditSession& s) {
    positionItem(s, PositionKey::Right);
}

// Scan codes of the function keys with Ctrl run on one after the other from Ctrl-F1, so Ctrl-F2 is
// one more and Ctrl-F5 four more.
constexpr std::uint8_t CTRL_F2 = scan::CtrlF1 + 1, CTRL_F3 = scan::CtrlF1 + 2,
                       CTRL_F5 = scan::CtrlF1 + 4;

using A = EditAction;

// clang-format off
constexpr EditCommandEntry EDIT_COMMANDS[] = {
    {A::Arrange,         0, scan::AltA,      arrangeStudentsKey},
    {A::CursorColour,    0, scan::AltB,      cursorColour},
    {A::ClassStatistics, 0, scan::AltC,      classStatistics},
    {A::DeleteOrOffline, 0, scan::AltD,      deleteOrMoveOffline},
    {A::PrintToFile,     0, scan::AltF,      printToFile},
    {A::Graphs,          0, scan::AltG,      graphs},
    {A::Help,            0, scan::AltH,      help},
    {A::Dial,            0, scan::AltK,      dial},
    {A::LessonPlanner,   0, scan::AltL,      lessonPlanner},
    {A::Clipboard,       0, scan::AltM,      transferFromClipboardKey},
    {A::Notes,           0, scan::AltN,      notes},
    {A::MoveOnline,      0, scan::AltO,      moveOnlineOrToClipboard},
    {A::TrendPeriod,     0, scan::AltP,      trendPeriod},
    {A::Quit,            0, scan::AltQ,      quit},
    {A::Reports,         0, scan::AltR,      reports},
    {A::Save,            0, scan::AltS,      save},
    {A::Save,            0, CTRL_F3,         save},
    {A::QuickCopyA,      0, scan::CtrlF1,    quickCopyA},
    {A::QuickCopyB,      0, CTRL_F2,         quickCopyB},
    {A::TemporaryExit,   0, scan::AltT,      temporaryExitKey},
    {A::GroupWeights,    0, scan::AltW,      adjustGroupWeights},
    {A::Attendance,      0, scan::AltX,      attendance},
    {A::Position,        0, scan::CtrlUp,    positionUp},
    {A::Position,        0, scan::CtrlDown,  positionDown},
    {A::Position,        0, scan::CtrlLeft,  positionLeft},
    {A::Position,        0, scan::CtrlRight, positionRight},
    {A::FillColumn,      ascii::CtrlEnter, 0, fillColumn},
    {A::GradeEntryMode,  0, CTRL_F5,         gradeEntryMode},
    {A::Lock,            0, scan::Alt0,      lock},
    {A::ClassDetails,    0, 0,               classDetails},  // Space on the class cell
};
// clang-format on

}  // namespace

void notYetAvailable(EditSession& session) {
    beep(session.context(), false);
}

EditCommand findEditCommand(Key key) {
    // Without this test, an empty key of 0 and 0 would match the entry of ClassDetails and run it.
    if (key.ascii == 0 && key.scan == 0) return nullptr;
    for (const EditCommandEntry& entry : EDIT_COMMANDS) {
        // A key with a character is compared by character alone and its scan code is ignored, as
        // for Ctrl-Enter. An extended key needs an entry with ascii 0 and the same scan code. The
        // first match wins.
        if (key.ascii != 0 ? entry.ascii == key.ascii : entry.ascii == 0 && entry.scan == key.scan)
            return entry.run;
    }
    return nullptr;
}

// Uses the same test and the same table order as findEditCommand, so both answer from the same
// entry; a change to one search has to be made in the other.
std::optional<EditAction> findEditAction(Key key) {
    if (key.ascii == 0 && key.scan == 0) return std::nullopt;
    for (const EditCommandEntry& entry : EDIT_COMMANDS) {
        if (key.ascii != 0 ? entry.ascii == key.ascii : entry.ascii == 0 && entry.scan == key.scan)
            return entry.action;
    }
    return std::nullopt;
}

bool leavesClassAlone(EditAction action) {
    // Lists what is allowed, so a new action counts as changing the class until it is added here.
    // Save, Notes and Lock, for example, give false.
    constexpr EditAction LOOKING[] = {
        A::CursorColour, A::ClassStatistics, A::PrintToFile,  A::Graphs, A::Help, A::Dial,
        A::Quit,         A::Reports,         A::TemporaryExit};
    return std::find(std::begin(LOOKING), std::end(LOOKING), action) != std::end(LOOKING);
}

// Takes the first entry of the action. Save has two entries with one handler, so either will do,
// but Position gives positionUp whatever direction was meant. Unlike findEditCommand it does not
// return nullptr: an action without an entry gets the error tone.
EditCommand editCommandFor(EditAction action) {
    for (const EditCommandEntry& entry : EDIT_COMMANDS)
        if (entry.action == action) return entry.run;
    return notYetAvailable;
}

}  // namespace svnx
