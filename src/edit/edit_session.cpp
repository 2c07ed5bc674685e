/*
 * Runs the Student and Test screens as a key loop over one class record. editScreens takes the
 * class lock, builds the session and hands keys to handleKey until it returns false; a key is
 * tried first as a move, then as the first character of an entry, then as a command. Moves change
 * nav_ alone, and sync compares it with a copy taken beforehand to redraw what differs on both
 * screens. Entries go through applyCellEntry into the class record, after which the repaint rules
 * pick the parts to draw again. Drawing code reads nav_ and the record, so both must be up to date
 * before it is called.
 */
#include "edit/edit_session.h"

#include <string>

#include "edit/attendance_window.h"
#include "edit/edit_commands.h"
#include "edit/edit_help.h"
#include "edit/edit_painter.h"
#include "logic/classfile/class_file_format.h"
#include "logic/marks/letter_grades.h"
#include "logic/marks/recalculation.h"
#include "platform/terminal_made_keys.h"
#include "services/class_file_guard.h"
#include "services/exit_dialogue.h"
#include "services/file_service_steps.h"
#include "services/recovery_copy.h"
#include "toolkit/boxes.h"
#include "toolkit/cell_editor.h"
#include "toolkit/idle_work.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int HINT_TICKS = 36;
constexpr int LOCK_TICKS = 18;
// "LOCK ON" is seven characters, so from here it covers columns 71 to 77 of row 1 and leaves the
// mode letter in column 79 alone.
constexpr int CLOCK_COL = 71;
constexpr std::string_view HELP_HINT = "Press Alt-H for Help.";
constexpr std::string_view NAME_HINT = "Last name, First name ";
constexpr std::string_view SCHOOL_INCOMPLETE_1 =
    "One or more of School Name, Tel. Number, and Course Description";
constexpr std::string_view SCHOOL_INCOMPLETE_2 =
    "is incomplete. Move cursor to Course Name (upper left corner)";
constexpr std::string_view SCHOOL_INCOMPLETE_3 =
    "and press the Space Bar to edit this information.";

// What a stored entry changes on the screens, by kind of cell: each screen's header, the
// line of the entry's test (Student screen) or student (Test screen), or the whole list.
enum Region : unsigned {
    // Single bits, so that a rule can combine them: the rule for a raw score is 1 + 2 + 4 + 8 =
    // 15, the one for a maximum 1 + 2 + 4 + 16 = 23.
    STUDENT_HEADER = 1,
    STUDENT_LINE = 2,
    TEST_HEADER = 4,
    TEST_LINE = 8,
    TEST_LIST = 16,
};
struct RepaintRule {
    CellKind kind;
    unsigned regions;
};
// A raw score belongs to one student, so one line of the Test list is enough; a maximum or a
// weight is shared by the students of the test, so the whole list is drawn. A kind of cell whose
// entry shows up elsewhere on the screens needs a row here, or the old text stays there.
constexpr RepaintRule REPAINT_RULES[] = {
    {CellKind::RawScore, STUDENT_HEADER | STUDENT_LINE | TEST_HEADER | TEST_LINE},
    {CellKind::MaxScore, STUDENT_HEADER | STUDENT_LINE | TEST_HEADER | TEST_LIST},
    {CellKind::Weight, STUDENT_HEADER | STUDENT_LINE | TEST_HEADER | TEST_LIST},
    {CellKind::TestName, STUDENT_LINE | TEST_HEADER},
    {CellKind::TestDescription, TEST_HEADER},
    {CellKind::TestDate, STUDENT_LINE | TEST_HEADER},
    {CellKind::StudentName, STUDENT_HEADER | TEST_LINE},
    {CellKind::Category1, STUDENT_HEADER},
    {CellKind::Category2, STUDENT_HEADER},
};

// A kind without a rule gives 0, and afterEntry then draws no region; the edited cell itself is
// still redrawn by repaintCell.
unsigned regionsOf(CellKind kind) {
    for (const RepaintRule& rule : REPAINT_RULES)
        if (rule.kind == kind) return rule.regions;
    return 0;
}

// The moves of the navigation keys (normalised keys).
constexpr KeyBinding<NavKey> NAV_KEYS[] = {
    {{0, scan::Up}, NavKey::Up},         {{0, scan::Down}, NavKey::Down},
    {{0, scan::Left}, NavKey::Left},     {{0, scan::Right}, NavKey::Right},
    {{0, scan::Home}, NavKey::Home},     {{0, scan::End}, NavKey::End},
    {{0, scan::PgUp}, NavKey::NextItem}, {{0, scan::PgDn}, NavKey::PreviousItem},
    {{0, scan::AltZ}, NavKey::Zoom},
};

// Expects a key that has been through normalised(): F7 is not in the table and is found only after
// it has become Home.
std::optional<NavKey> navKeyOf(Key key) {
    return KeyMap(NAV_KEYS).find(key);
}

// Keys as the Edit screens read them: Esc is Alt-Q, Tab and F10 PgUp, F9 PgDn, F7 Home, F8
// End, F1 Alt-H, Ctrl-U Ctrl-Up, Ctrl-D Ctrl-Down.
struct KeyAlias {
    Key from;
    Key to;
};
constexpr KeyAlias KEY_ALIASES[] = {
    {{ascii::Esc, 0}, {0, scan::AltQ}}, {{ascii::Tab, 0}, {0, scan::PgUp}},
    {{21, 0}, {0, scan::CtrlUp}},       {{4, 0}, {0, scan::CtrlDown}},
    {{0, scan::F10}, {0, scan::PgUp}},  {{0, scan::F9}, {0, scan::PgDn}},
    {{0, scan::F7}, {0, scan::Home}},   {{0, scan::F8}, {0, scan::End}},
    {{0, scan::F1}, {0, scan::AltH}},
};

// Character keys are matched by their code alone and extended keys by their scan code. Ctrl-U, for
// example, arrives as code 21 with some scan code and leaves as {0, CtrlUp}. The code 0xE0, which
// enhanced keyboards send with the grey cursor keys, is first turned into 0 so that those keys
// match the same rows.
Key normalised(Key key) {
    if (key.ascii == 0xE0) key.ascii = 0;
    for (const KeyAlias& alias : KEY_ALIASES) {
        const bool match = key.ascii != 0 ? alias.from.ascii == key.ascii
                                          : alias.from.ascii == 0 && alias.from.scan == key.scan;
        if (match) return alias.to;
    }
    // The key tables list characters with scan code 0, so the scan code of the physical key has to
    // go before a lookup.
    if (key.ascii != 0) key.scan = 0;
    return key;
}

// The keys that work while the lock is on.
constexpr std::uint8_t LOCKED_KEYS[] = {scan::Up,   scan::Down, scan::Left, scan::Right, scan::Home,
                                        scan::End,  scan::F7,   scan::F8,   scan::F9,    scan::F10,
                                        scan::PgUp, scan::PgDn, scan::AltZ, scan::AltC,  scan::AltG,
                                        scan::AltH, scan::F1,   scan::Alt0};

// Takes the key before it is normalised, which is why the list holds F7 to F10 and F1 beside the
// keys they stand for. Tab is a character, not an extended key, and is refused here although it
// otherwise acts as PgUp.
bool worksWhileLocked(Key key) {
    if (!key.extended()) return false;
    for (std::uint8_t s : LOCKED_KEYS)
        if (s == key.scan) return true;
    return false;
}

bool isArrow(const Key& key) {
    return key.extended() && (key.scan == scan::Up || key.scan == scan::Down ||
                              key.scan == scan::Left || key.scan == scan::Right);
}

// Where the edit box of a cell goes: a list cell's box above a cell in the lower rows and
// below it otherwise, in its half; a header cell's box on row 10.
struct BoxPlace {
    int top;
    int left;
};
// The placing below relies on this height to keep the box clear of the cell and on the screen.
constexpr int BOX_HEIGHT = 7;  // a two-line message box
// For a list cell on row 41 the top is 41 - 5 - 6 = 30, so the box covers rows 30 to 36, above the
// cell. On row 20 the top is 26, below it. The std::min stops a box below its cell from running
// past the bottom row.
BoxPlace editBoxPlace(const CellSpot& spot, CellKind kind, int promptLength) {
    if (spot.row >= LIST_FIRST_ROW) {
        const int top = spot.row >= 41 ? spot.row - 5 - (BOX_HEIGHT - 1)
                                       : std::min(spot.row + 6, SCREEN_ROWS - BOX_HEIGHT);
        return {top, inRightHalf(spot.col) ? 44 : 4};
    }
    // Keeps the middle of the prompt near the same column whatever its length: a prompt of 20
    // characters starts the box at 32 - 10 = 22. The description and the categories have fixed
    // places instead.
    int left = 32 - promptLength / 2;
    if (kind == CellKind::TestDescription) left = 17;
    if (kind == CellKind::Category1 || kind == CellKind::Category2) left = 49;
    return {10, left};
}

// Keeps the last two digits of a number that must not be negative: 7 gives "07" and 123 gives
// "23".
std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string clipped(const std::string& text, std::size_t width) {
    return text.size() > width ? text.substr(0, width) : text;
}

// Takes the lock that tells other programs the class is open here. When another program
// holds it, the teacher is told who, where and since when, and may look at the class (read
// only) or go back (false, with lastKey Esc). A folder where no lock can be made (read-only,
// say) does not stop the editing.
bool openClassForEditing(ProgramContext& ctx) {
    // Cleared first, because only the choice of L below may turn it on for this class.
    ctx.readOnly = false;
    Files& files = *ctx.platform.files;
    // If the class folder cannot be entered, editing goes ahead with neither a lock nor a watch on
    // the file.
    if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) != DosError::None)
        return true;
    const std::string name = ctx.classRecord.className + std::string(CLASS_FILE_EXTENSION);
    LockAttempt attempt = files.lockForEditing(name);
    // With no other holder the lock is moved into the context, where it stays until editScreens
    // closes. The class file is watched from here on, which the read-only way below does not do.
    if (!attempt.heldBy) {
        ctx.classLock = std::move(attempt.lock);
        watchClassFile(ctx);
        return true;
    }
    const LockHolder& holder = *attempt.heldBy;
    // The names come from the other program, so they are cut to keep the line at 3 + 20 + 4 + 30 =
    // 57 characters at most.
    const std::string who = "by " + clipped(holder.user, 20) + " on " + clipped(holder.host, 30);
    const std::string since = "since " + twoDigits(holder.since.hour) + ":" +
                              twoDigits(holder.since.minute) + " on " +
                              twoDigits(holder.since.month) + "/" + twoDigits(holder.since.day) +
                              "/" + std::to_string(holder.since.year) + ".";
    // Other keys bring the box up again; only L and Esc lead out.
    for (;;) {
        const std::int16_t key =
            errorBox(ctx, {ctx.classRecord.className + " is open in another program", who, since,
                           "Press L to look at it (READ ONLY) or Esc to go back."});
        if (key == 'L' || key == 'l') {
            ctx.readOnly = true;
            setLastKey(ctx, 0);
            return true;
        }
        if (key == ascii::Esc) return false;
    }
}

}  // namespace

// The old settings are read in the initialiser list, before the body changes them, so that the
// destructor can put them back.
EditSession::EditSession(ProgramContext& ctx)
    : ctx_(ctx),
      savedTypeAhead_(ctx.toolkit.typeAhead),
      savedClockColour_(ctx.toolkit.clockColour) {
    // Every key typed ahead (pasted text, fast typing) counts on the Edit screens.
    setTypeAhead(ctx, true);
    setClockColour(ctx, Role::LightGreen);
}

// Undoes the constructor's settings. The clock is marked stale so that it is drawn again in its
// restored colour, and drawing goes back to target 0 in case a page was selected.
EditSession::~EditSession() {
    setTypeAhead(ctx_, savedTypeAhead_);
    setClockColour(ctx_, savedClockColour_);
    invalidateClock(ctx_);
    selectDrawTarget(ctx_, 0);
}

// Draws the shown and the hidden screen alike. The cursor comes last because the header and the
// lines would paint over it, and the clock is marked stale because the frame has been drawn again.
void EditSession::redrawAll() {
    for (EditScreen screen : {EditScreen::Student, EditScreen::Test}) {
        drawEditFrame(ctx_, nav_, screen);
        drawHeader(ctx_, nav_, screen);
        drawAllLines(ctx_, nav_, screen);
        drawCursor(ctx_, nav_, screen, true);
    }
    invalidateClock(ctx_);
}

void EditSession::open() {
    ClassRecord& record = ctx_.classRecord;
    // The marks must be worked out before the first drawing, since the headers and lines show
    // them.
    recalculateAll(record, ctx_.setup);
    nav_ = startNavigation(record.testCount, record.onlineCount);
    showCursor(ctx_, false);  // the highlighted cell is the cursor
    redrawAll();
    showClock(ctx_);

    if (ctx_.setup.createdWithDefaults) {
        // Cleared at once, so that opening the screens again does not repeat the hint.
        ctx_.setup.createdWithDefaults = false;
        // The box lasts as long as this variable, so the delay has to stay in the same block.
        const BoxOnScreen hint = informationBox(ctx_, {HELP_HINT});
        delayTicks(ctx_, HINT_TICKS);
    }
    // In a class without students the hint is written over the first line of the Test list; after
    // the delay that line and its cursor are drawn again to wipe it.
    if (record.onlineCount == 0) {
        putText(ctx_, LIST_FIRST_ROW, LEFT_BASE, NAME_HINT, editCursorAttr(ctx_));
        delayTicks(ctx_, HINT_TICKS);
        drawLine(ctx_, nav_, EditScreen::Test, 1);
        drawCursor(ctx_, nav_, EditScreen::Test, true);
    }
    if (record.schoolName.starts_with("<<")) {
        // It waits like the error box but without the error beep.
        setMessage(ctx_, {SCHOOL_INCOMPLETE_1, SCHOOL_INCOMPLETE_2, SCHOOL_INCOMPLETE_3});
        messageBox(ctx_, Role::Yellow, Role::Red, BoxMode::Error, false, 0, 0, 0, 0, "");
    }
}

// Call it after nav_ has changed, with the copy taken before the change. Nothing is redrawn for a
// part that is equal in both, apart from the cursors.
void EditSession::sync(const EditNavigation& before) {
    // Old cursor cells go back to white on blue where the screen they belong to was drawn.
    for (EditScreen screen : {EditScreen::Student, EditScreen::Test})
        if (cursorOf(before, screen) != cursorOf(nav_, screen))
            drawCursor(ctx_, before, screen, false);
    // The screen being left is saved to its page before the other page is brought in, or its
    // latest state would be lost. The old cursors are wiped before this swap, using the old state,
    // because that state still says which screen is visible; the drawing after it uses the new
    // one.
    if (before.screen != nav_.screen) {
        saveScreen(ctx_, pageOf(before.screen));
        restoreScreen(ctx_, pageOf(nav_.screen));
        invalidateClock(ctx_);
    }
    // A new item in a header: that screen's header and every mark of its list.
    if (before.currentStudent != nav_.currentStudent) {
        drawHeader(ctx_, nav_, EditScreen::Student);
        drawAllLines(ctx_, nav_, EditScreen::Student);
    }
    if (before.currentTest != nav_.currentTest) {
        drawHeader(ctx_, nav_, EditScreen::Test);
        drawAllLines(ctx_, nav_, EditScreen::Test);
    }
    // Row 4 shows a hint while the list is empty, so a changed count may call for the divider
    // instead, or the other way round.
    if (before.testCount != nav_.testCount) drawDivider(ctx_, nav_, EditScreen::Student);
    if (before.onlineCount != nav_.onlineCount) drawDivider(ctx_, nav_, EditScreen::Test);
    // Both cursors are drawn last, since a new header or list has just painted over them.
    for (EditScreen screen : {EditScreen::Student, EditScreen::Test})
        drawCursor(ctx_, nav_, screen, true);
}

// Returns false only when the session is being left. The lock is checked on the raw key and the
// read-only rule on the normalised one, both before anything can change the class.
bool EditSession::handleKey(Key raw) {
    // A line break of pasted text moves down a row, so a pasted column fills one row a line.
    if (raw == PASTED_LINE_BREAK) raw = Key{0, scan::Down};
    if (nav_.locked && !worksWhileLocked(raw)) {
        beep(ctx_, false);
        return true;
    }
    const Key key = normalised(raw);
    // A class open read-only: only moving about and the commands that change nothing.
    if (ctx_.readOnly && !navKeyOf(key)) {
        const std::optional<EditAction> action = findEditAction(key);
        if (!action || !leavesClassAlone(*action)) {
            beep(ctx_, false);
            return true;
        }
    }
    if (const std::optional<NavKey> move = navKeyOf(key)) {
        const EditNavigation before = nav_;
        applyKey(nav_, *move);
        sync(before);
        return true;
    }
    // Printable characters start an entry with that character already typed. The space is one of
    // them, and asks for the prompt box as well.
    if (!key.extended() && key.ascii >= 32 && key.ascii != 127) {
        editCellUnderCursor(key);
        // The class name cell runs a command instead of an entry, so even a typed character can
        // end the session.
        return !leaving_;
    }
    if (const EditCommand command = findEditCommand(key)) {
        command(*this);
        return !leaving_;
    }
    beep(ctx_, false);
    return true;
}

// The answer comes back through lastKey: 1 leaves for the Main Menu, and with another value the
// key loop goes on.
void EditSession::quitDialogue() {
    exitPrompt(ctx_, ExitMode::ExitOrQuit);
    if (ctx_.toolkit.lastKey == 1) leave();
}

// On the Student screen the window opens once for the current student. On the Test screen it opens
// again for one neighbour after another until it is closed, the cursor and the current student
// moving along. Both ways end in a full redraw.
void EditSession::updateAttendanceUnderCursor() {
    if (nav_.screen == EditScreen::Student) {
        updateAttendance(ctx_, nav_.currentStudent, {});
        redrawAll();
        return;
    }
    if (!inList(nav_.testCursor)) {
        beep(ctx_, false);
        return;
    }
    for (;;) {
        // Makes the student under the cursor the current one on every round, so that the window
        // opens for the line the cursor has just reached.
        takeItemUnderCursor();
        const int student = nav_.currentStudent;
        const EditCursor& cursor = nav_.testCursor;
        const AttendanceOutcome outcome = updateAttendance(
            ctx_, student, {AttendanceScreen::Test, cursor.row, cursor.col, false});
        if (outcome == AttendanceOutcome::Closed) break;
        // The cursor goes on one line, or round through the header from the first student to
        // the last and back (one step fewer when the list is full).
        const bool up = outcome == AttendanceOutcome::PreviousStudent;
        const int wrapSteps = nav_.onlineCount == MAX_ONLINE ? 3 : 4;
        // With 20 students in a list that is not full, going on from student 5 is one Down, from
        // student 20 it is four Downs, and going back from student 1 it is four Ups.
        int steps = 1;
        if (up && student == 1) steps = wrapSteps;
        if (!up && student >= nav_.onlineCount) steps = wrapSteps;
        const EditNavigation before = nav_;
        for (int i = 0; i < steps; ++i) applyKey(nav_, up ? NavKey::Up : NavKey::Down);
        sync(before);
    }
    redrawAll();
}

void EditSession::showHelp() {
    showEditHelp(ctx_);
}

void EditSession::stepCursorColour() {
    // The svnx:: prefix is needed, because the member of the same name hides the free function.
    // When that returns false, nothing is redrawn.
    if (!svnx::stepCursorColour(ctx_)) return;
    for (EditScreen screen : {EditScreen::Student, EditScreen::Test})
        drawCursor(ctx_, nav_, screen, true);
}

void EditSession::cycleGradeEntryMode() {
    const GradeEntryMode next =
        nextGradeEntryMode(gradeEntryModeOf(ctx_.setup.letterGradeEntryPoint));
    // The mode is kept in the setup as a number and read again at the next entry, so no copy in
    // the session has to follow it. setupChanged records that the setup now differs.
    ctx_.setup.letterGradeEntryPoint = static_cast<int>(next);
    ctx_.setup.setupChanged = true;
    for (EditScreen screen : {EditScreen::Student, EditScreen::Test})
        drawModeLetter(ctx_, nav_, screen);
}

void EditSession::fillRawScoreColumn() {
    const CursorCell cell = cellUnderCursor(nav_, nav_.screen);
    // The order of these tests matters: the fill itself is the last one and runs only on a raw
    // score of an existing student. In a class of 20 the cursor on entry 21 stops before it. A
    // fill that returns 0 gets the error tone and no redraw.
    if (nav_.screen != EditScreen::Test || cell.spot.kind != CellKind::RawScore ||
        cell.entry > ctx_.classRecord.onlineCount ||
        svnx::fillRawScoreColumn(ctx_.classRecord, ctx_.setup, nav_.currentTest, cell.entry) == 0) {
        beep(ctx_, false);
        return;
    }
    drawHeader(ctx_, nav_, EditScreen::Test);
    drawAllLines(ctx_, nav_, EditScreen::Test);
    drawHeader(ctx_, nav_, EditScreen::Student);
    drawLine(ctx_, nav_, EditScreen::Student, nav_.currentTest);
    for (EditScreen screen : {EditScreen::Student, EditScreen::Test})
        drawCursor(ctx_, nav_, screen, true);
}

void EditSession::switchLockOn() {
    nav_.locked = true;
    putText(ctx_, 1, CLOCK_COL, "LOCK ON", colourAttr(ctx_, Role::BrightWhite, Role::Black));
    delayTicks(ctx_, LOCK_TICKS);
    // Without this the clock would not know that its place was written over.
    invalidateClock(ctx_);
    showClock(ctx_);
}

// Brings back the cell after the editor has drawn on it. Entry 0 means a header cell; list entries
// count from 1.
void EditSession::repaintCell(const CursorCell& cell) {
    if (cell.entry > 0)
        drawLine(ctx_, nav_, nav_.screen, cell.entry);
    else
        drawHeader(ctx_, nav_, nav_.screen);
    drawCursor(ctx_, nav_, nav_.screen, true);
}

void EditSession::showRefusal(const std::vector<std::string>& lines) {
    setMessage(ctx_, lines);
    messageBox(ctx_, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
    click(ctx_);
}

// The lines to draw come from the target, not from the cursor. When the entry created a test or a
// student, nav_ still has the old counts, so they are taken from the record and sync draws what
// follows from them.
void EditSession::afterEntry(const CellTarget& target, bool created) {
    const unsigned regions = regionsOf(target.kind);
    if (regions & STUDENT_HEADER) drawHeader(ctx_, nav_, EditScreen::Student);
    if (regions & STUDENT_LINE) drawLine(ctx_, nav_, EditScreen::Student, target.test);
    if (regions & TEST_HEADER) drawHeader(ctx_, nav_, EditScreen::Test);
    if (regions & TEST_LINE) drawLine(ctx_, nav_, EditScreen::Test, target.student);
    if (regions & TEST_LIST) drawAllLines(ctx_, nav_, EditScreen::Test);
    if (created) {
        const EditNavigation before = nav_;
        setListCounts(nav_, ctx_.classRecord.testCount, ctx_.classRecord.onlineCount);
        sync(before);
    }
}

void EditSession::apply(NavKey key) {
    const EditNavigation before = nav_;
    applyKey(nav_, key);
    sync(before);
}

// Draws nothing, unlike apply and takeItemUnderCursor; the caller has to see to the screens.
void EditSession::takeListCounts() {
    setListCounts(nav_, ctx_.classRecord.testCount, ctx_.classRecord.onlineCount);
}

EditItem EditSession::takeItemUnderCursor() {
    const EditNavigation before = nav_;
    // This call changes the current item in nav_ besides returning its kind, hence the copy made
    // before it.
    const EditItem item = itemUnderCursor(nav_);
    sync(before);
    return item;
}

// Takes one entry from the first key to the stored value: it picks the item, checks what must be
// filled in first, runs the editor and applies the text. Nothing reaches the class record before
// applyCellEntry.
void EditSession::editCellUnderCursor(Key first) {
    ClassRecord& record = ctx_.classRecord;
    // Has to come before the target is built, which reads the current student and test.
    takeItemUnderCursor();
    const CursorCell cell = cellUnderCursor(nav_, nav_.screen);
    const CellTarget target{cell.spot.kind, nav_.currentStudent, nav_.currentTest};
    if (target.kind == CellKind::ClassName) {
        editCommandFor(EditAction::ClassDetails)(*this);
        return;
    }
    if (const auto missing = missingBeforeEditing(record, target)) {
        showRefusal({std::string(INCOMPLETE_LINE), std::string(*missing)});
        return;
    }

    const std::string prompt = cellPrompt(record, ctx_.setup, target);
    CellEditorRequest request;
    request.row = cell.spot.row;
    request.col = cell.spot.col;
    request.width = cell.spot.width;
    request.accepted = cellCharacters(target.kind);
    request.firstKey = first;
    // Only the space bar brings up the box with the prompt; another character goes straight into
    // the cell.
    if (first.ascii == ' ') {
        const BoxPlace box = editBoxPlace(cell.spot, target.kind, static_cast<int>(prompt.size()));
        request.prompt = prompt;
        request.boxTop = box.top;
        request.boxLeft = box.left;
    }
    const CellEditorResult edited = editCell(ctx_, request);
    if (edited.cancelled) {
        repaintCell(cell);
        return;
    }

    EntryOptions options;
    options.gradeMode = gradeEntryModeOf(ctx_.setup.letterGradeEntryPoint);
    options.clipboardFromThisClass = clipboardHoldsStudentOf(ctx_.clipboard, record);
    EntryResult result = applyCellEntry(record, ctx_.setup, target, edited.text, options);
    // The first call only asks. Enter applies the same text again with fillConfirmed set; another
    // key replaces the result with an empty one, so the question's text is not used further.
    if (result.status == EntryStatus::Confirm) {
        setMessage(ctx_, result.message);
        messageBox(ctx_, Role::Yellow, Role::Red, BoxMode::Error, false, 0, 0, 0, 0, "");
        if (ctx_.toolkit.lastKey == ascii::Enter) {
            options.fillConfirmed = true;
            result = applyCellEntry(record, ctx_.setup, target, edited.text, options);
        } else {
            result = {};
        }
    }
    switch (result.status) {
        case EntryStatus::Stored:
            afterEntry(target, result.created);
            break;
        case EntryStatus::Refused:
            showRefusal(result.message);
            break;
        case EntryStatus::ErrorTone:
            beep(ctx_, false);
            break;
        default:
            break;
    }
    // Comes after the region redraws, which may have painted over the cursor.
    repaintCell(cell);
    // An arrow or a pasted line break that ended the entry also moves the cursor, so a column can
    // be typed without extra keys. After a refused entry the cursor stays for another try. These
    // keys are plain moves, so the call goes no deeper.
    if (result.status != EntryStatus::Refused && result.status != EntryStatus::ErrorTone &&
        (isArrow(edited.lastKey) || edited.lastKey == PASTED_LINE_BREAK))
        handleKey(edited.lastKey);
}

void editScreens(ProgramContext& ctx) {
    if (!openClassForEditing(ctx)) return;
    // Declared before the session and the keeper, so it is destroyed after them: the class lock is
    // held until they are finished, also when an exception passes through.
    struct Closing {
        ProgramContext& ctx;
        ~Closing() {
            ctx.classLock.reset();
            ctx.readOnly = false;
            ctx.classFileWatched = false;
            ctx.classFileAsLoaded.reset();
        }
    } closing{ctx};
    if (!ctx.readOnly) offerRecoveryCopy(ctx);
    EditSession session(ctx);
    session.open();
    // Read-only viewing needs no recovery copy, so it has its own loop without the keeper.
    if (ctx.readOnly) {
        while (session.handleKey(readKey(ctx, false))) {
        }
        return;
    }
    // Unsaved work is kept in the recovery copy as it goes, and at once when the program is
    // told to end from outside (a dropped connection, a shutdown).
    RecoveryKeeper keeper(ctx);
    // Must be declared after the keeper: it is then destroyed first, and its callback cannot run
    // with a keeper that is gone.
    const IdleWorkScope idle(ctx, [&keeper] { keeper.check(); });
    try {
        while (session.handleKey(readKey(ctx, false))) keeper.check();
    } catch (const Interrupted&) {
        // Written here directly instead of waiting for the keeper's next check. The exception is
        // then passed on, and the lock is released on the way out.
        if (ctx.classRecord.changesMade) writeRecoveryCopy(ctx);
        throw;
    }
}

}  // namespace svnx
