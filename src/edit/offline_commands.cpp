/*
 * Carries out the commands that delete whole tests and students or move them between the online
 * list, the offline list and the clipboard. Each command checks first whether it may go on, then
 * asks the user or lets him pick, and only then calls the function that changes the class record
 * or the clipboard. A box tells what is happening while that call runs, and its BoxOnScreen guard
 * has to end before the screens are drawn again. After the paths that can change a list,
 * afterListChange brings the session's counts and both pages up to date.
 */
#include "edit/offline_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "edit/edit_painter.h"
#include "edit/edit_session.h"
#include "logic/edit/offline_students.h"
#include "logic/text/text_helpers.h"
#include "toolkit/boxes.h"
#include "toolkit/list_picker.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int LINE_WIDTH = 37;  // a list line, from its half's base column
constexpr int NOTICE_TICKS = 36;

constexpr std::string_view SWITCH_SCREENS = "You must switch to the other screen (Alt-Z)";
constexpr std::string_view TO_DELETE_STUDENT = "to delete or move a student offline.";
constexpr std::string_view TO_DELETE_TEST = "to delete a test.";

// The rising warning before a deletion: eight tones from 2200 Hz up in steps of 200 Hz, twice.
// The speaker times whole clock ticks, so each tone lasts one.
constexpr int WARNING_FIRST_HERTZ = 2200;
constexpr int WARNING_STEP_HERTZ = 200;
constexpr int WARNING_TONES = 8;
constexpr int WARNING_ROUNDS = 2;

void showLines(ProgramContext& ctx, const std::vector<std::string>& lines) {
    clearMessage(ctx);
    setMessage(ctx, lines);
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
}

// A box that tells what is being done, for the usual moment.
void showNotice(ProgramContext& ctx, const std::vector<std::string>& lines) {
    clearMessage(ctx);
    setMessage(ctx, lines);
    messageBox(ctx, Role::LightMagenta, Role::Black, BoxMode::Centred, false, 0, 0, 0, 0, "");
    const BoxOnScreen box(ctx);
    delayTicks(ctx, NOTICE_TICKS);
}

// Changes colours only: the characters of the line stay, so the name can still be read while the
// item is marked. Nothing here puts the old colours back; the callers leave that to a later
// redraw.
void colourLine(ProgramContext& ctx, int entry, std::uint8_t attr) {
    ScreenGrid& grid = drawTarget(ctx);
    const int row = entryRow(entry);
    for (int col = entryBase(entry); col < entryBase(entry) + LINE_WIDTH; ++col)
        grid.at(row, col).attr = attr;
}

// Asks twice whether the item may go; true after the second yes. The box stays showing for
// the deletion and goes with the returned guard's scope.
struct Confirmation {
    bool confirmed = false;
    int top = 0, left = 0, width = 0;
};
// The box is sized by the longer of its two lines plus 6 and centred on column 40. For the name
// "Quiz 1" the first line has 27 characters, so the width is 33 and the left column 40 - 16 = 24.
// This function makes no BoxOnScreen itself: each caller must construct one right after the
// return, also after a no, or the box would be left standing.
Confirmation confirmDeletion(ProgramContext& ctx, const std::string& name, int cursorRow) {
    const std::string first = "Go ahead and DELETE: " + name;
    const std::string second = "and all relevant data?";
    Confirmation c;
    c.width = static_cast<int>(std::max(first.size(), second.size())) + 6;
    c.left = 40 - c.width / 2;
    // The box keeps clear of the marked line: from row 45 it goes up to rows 36 to 42, from row 20
    // down to rows 22 to 28.
    c.top = cursorRow > 40 ? cursorRow - 9 : cursorRow + 2;
    const std::uint8_t text = colourAttr(ctx, Role::BrightWhite, Role::Red);
    messageBox(ctx, Role::BrightWhite, Role::Red, BoxMode::Empty, false, c.top, c.left, c.top + 6,
               c.width, "Delete");
    putText(ctx, c.top + 2, c.left + 3, first, text);
    putText(ctx, c.top + 3, c.left + 3, second, text);
    for (int round = 0; round < WARNING_ROUNDS; ++round)
        for (int i = 0; i < WARNING_TONES; ++i)
            sound(ctx, WARNING_FIRST_HERTZ + WARNING_STEP_HERTZ * i, 1);
    const int yesNoCol = c.left + (c.width - 10) / 2;
    for (int question = 0; question < 2; ++question) {
        if (question == 1) {
            // The first line is blanked over its full length before the new question goes in,
            // since the new text starts 10 columns further right and would leave the old beginning
            // standing.
            putText(ctx, c.top + 2, c.left + 3, padRight("", first.size()), text);
            putText(ctx, c.top + 2, c.left + 3 + 10, "Are you really sure?",
                    colourAttr(ctx, Role::Black, Role::Cyan));
        }
        locate(ctx, c.top + 5, yesNoCol);
        bool yes = false;
        // Esc counts as a no whatever `yes` holds, and either one at either question leaves with
        // `confirmed` still false.
        if (askYesNo(ctx, yes, Role::Red, Role::Blue) == ascii::Esc || !yes) return c;
    }
    fillRectangle(ctx, Role::Red, c.top + 1, c.left + 1, c.top + 5, c.left + c.width - 2);
    putText(ctx, c.top + 2, c.left + 3, "DELETING " + name + "...", text);
    c.confirmed = true;
    return c;
}

// The Test screen's choice for a student: 1 offline, 2 delete, 0 none.
int chooseStudentAction(ProgramContext& ctx, const std::string& name, int cursorRow) {
    const std::string offline = "Move " + name + " offline and keep all data.";
    const std::string remove = "DELETE " + name + " and all relevant data.";
    const int width = static_cast<int>(std::max(offline.size(), remove.size())) + 8;
    const int left = 40 - width / 2;
    const int top = cursorRow > 38 ? cursorRow - 8 : cursorRow + 2;
    messageBox(ctx, Role::Black, Role::Cyan, BoxMode::Empty, false, top, left, top + 5, width,
               "Delete or Offline");
    const BoxOnScreen box(ctx);
    setListItems(ctx, {offline, remove});
    MenuOptions menu;
    menu.mode = 2;
    menu.firstRow = top + 1;
    menu.textColumn = left + 5;
    menu.textFg = Role::Black;
    menu.textBg = Role::Cyan;
    menu.highlightFg = Role::BrightWhite;
    menu.highlightBg = Role::Blue;
    return verticalMenu(ctx, menu).item;
}

// The counts are taken before the redraw, because the lists have just grown or shrunk and the
// drawing must go by the new lengths.
void afterListChange(EditSession& s) {
    s.takeListCounts();
    s.redrawAll();
}

void deleteTestUnderCursor(EditSession& s, int test) {
    ProgramContext& ctx = s.context();
    ClassRecord& record = ctx.classRecord;
    const Confirmation confirmation = confirmDeletion(
        ctx, record.tests[test].name, cursorOf(s.navigation(), s.navigation().screen).row);
    {
        // The guard is made whether or not the deletion was confirmed, and the inner block ends it
        // before afterListChange draws.
        const BoxOnScreen box(ctx);
        if (confirmation.confirmed) deleteTest(record, ctx.setup, test);
    }
    afterListChange(s);
}

void deleteOrMoveStudent(EditSession& s, int student) {
    ProgramContext& ctx = s.context();
    ClassRecord& record = ctx.classRecord;
    const std::string name = record.students[student].name;
    const int row = cursorOf(s.navigation(), EditScreen::Test).row;
    const int choice = chooseStudentAction(ctx, name, row);
    if (choice == 1) {
        // Room is checked before the move, since nothing that moveStudentOffline might report is
        // looked at below.
        if (record.offlineCount >= MAX_OFFLINE) {
            showLines(ctx, {std::string(NO_OFFLINE_SPACE)});
        } else {
            colourLine(ctx, student, colourAttr(ctx, Role::BrightWhite, Role::Green));
            clearMessage(ctx);
            setMessage(ctx, {"Moving " + name + " offline..."});
            messageBox(ctx, Role::LightMagenta, Role::Black, BoxMode::Centred, false, 0, 0, 0, 0,
                       "");
            const BoxOnScreen box(ctx);
            moveStudentOffline(record, student);
        }
    } else if (choice == 2) {
        const Confirmation confirmation = confirmDeletion(ctx, name, row);
        const BoxOnScreen box(ctx);
        if (confirmation.confirmed) deleteOnlineStudent(record, student);
    }
    // Reached on every path, also when nothing was chosen or the move was refused: the redraw is
    // what takes the marking colour off the line again.
    afterListChange(s);
}

}  // namespace

void deleteOrMoveOffline(EditSession& s) {
    ProgramContext& ctx = s.context();
    const EditScreen screen = s.navigation().screen;
    if (!inList(cursorOf(s.navigation(), screen))) {
        showLines(
            ctx, {std::string(SWITCH_SCREENS),
                  std::string(screen == EditScreen::Student ? TO_DELETE_TEST : TO_DELETE_STUDENT)});
        return;
    }
    // Only the deletion of a test is stopped by a clipboard that holds a student of this class; on
    // the Test screen the command goes on.
    if (screen == EditScreen::Student && clipboardHoldsStudentOf(ctx.clipboard, ctx.classRecord)) {
        beep(ctx, false);
        return;
    }
    // This has to come before currentTest or currentStudent is read, so that the number belongs to
    // the line the cursor is on now.
    s.takeItemUnderCursor();
    const EditNavigation& nav = s.navigation();
    const int entry = screen == EditScreen::Student ? nav.currentTest : nav.currentStudent;
    // The cursor may stand on a line past the last item: with 12 tests, entry 13 ends the command
    // without a word.
    if (entry > listCount(nav, screen)) return;
    colourLine(ctx, entry, editCursorAttr(ctx));
    if (screen == EditScreen::Student)
        deleteTestUnderCursor(s, entry);
    else
        deleteOrMoveStudent(s, entry);
}

void moveOnlineOrToClipboard(EditSession& s) {
    ProgramContext& ctx = s.context();
    ClassRecord& record = ctx.classRecord;
    if (const std::vector<std::string> refusal = moveOnlineRefusal(record); !refusal.empty()) {
        showLines(ctx, refusal);
        return;
    }
    // The student list belongs to the Test screen, so the command switches there first. A
    // cancelled pick does not switch back.
    if (s.navigation().screen == EditScreen::Student) s.apply(NavKey::Zoom);

    std::vector<std::string> names;
    // Offline students stand in the slots after MAX_ONLINE, so list item i is slot MAX_ONLINE + i.
    // The picked item stays an offline number and needs the same offset wherever the slot itself
    // is read.
    for (int i = 1; i <= record.offlineCount; ++i)
        names.push_back(record.students[MAX_ONLINE + i].name);
    setListItems(ctx, names);
    PickerOptions picker;
    picker.top = 12;
    // At most 20 rows are shown: 5 students give rows 12 to 16, 35 give rows 12 to 31. The int16_t
    // in the braces matches offlineCount, as std::min wants both arguments of one type.
    picker.bottom = picker.top + std::min(record.offlineCount, std::int16_t{20}) - 1;
    picker.width = 60;  // the title and the "More" mark beside it
    picker.left = 40 - picker.width / 2;
    picker.title = std::string("Move Online <Enter> ") +
                   (ctx.clipboard.occupied ? "- Clipboard Full" : "or to Clipboard <Alt-M>");
    picker.alsoChosenBy = scan::AltM;
    PickerResult picked;
    {
        const BoxOnScreen window(ctx);
        picked = pickFromList(ctx, record.offlineCount, picker);
    }
    if (picked.cancelled || picked.item == 0) return;
    const std::string name = record.students[MAX_ONLINE + picked.item].name;
    // Alt-M inside the list chooses the clipboard instead of the online list. This path shows the
    // outcome, good or bad, and leaves without a redraw.
    if (picked.byOtherKey) {
        const ClipboardCopy outcome = copyOfflineToClipboard(ctx.clipboard, record, picked.item);
        showNotice(ctx, {clipboardCopyText(outcome, ctx.clipboard, name)});
        return;
    }
    {
        clearMessage(ctx);
        setMessage(ctx, {"Moving " + name + " online..."});
        messageBox(ctx, Role::LightMagenta, Role::Black, BoxMode::Centred, false, 0, 0, 0, 0, "");
        const BoxOnScreen box(ctx);
        moveStudentOnline(record, ctx.setup, picked.item);
    }
    afterListChange(s);
}

void transferFromClipboardKey(EditSession& s) {
    ProgramContext& ctx = s.context();
    // One call both checks and transfers, and its lines hold the text for either outcome: an error
    // box for a refusal, a passing notice for success.
    const TransferOutcome outcome = transferFromClipboard(ctx.classRecord, ctx.clipboard);
    if (!outcome.transferred) {
        showLines(ctx, outcome.lines);
        return;
    }
    showNotice(ctx, outcome.lines);
}

}  // namespace svnx
