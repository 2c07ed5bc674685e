/*
 * Edits one student's attendance counts in a small window. updateAttendance places the box and
 * then repeats three steps: drawLines shows the draft, meaningOf translates a key, and
 * applyAttendanceKey changes the draft and says what to do next. The student's entry stays as it
 * was until storeAttendance copies the draft into it, so closing without storing drops the edit.
 * Moving to another student is left to the caller: the window stores, closes and returns which way
 * to go.
 */
#include "edit/attendance_window.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "logic/edit/attendance.h"
#include "logic/text/text_helpers.h"
#include "toolkit/boxes.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// The box reaches from its left column l to l + 31: the contents end at l + 30.
constexpr int BOX_WIDTH = 32;
constexpr int TEXT_OFFSET = 3;       // contents start at l + 3
constexpr int HIGHLIGHT_WIDTH = 18;  // the selected label's highlight, l + 3 .. l + 20
constexpr int COUNT_OFFSET = 23;     // the count, right-aligned in l + 23 .. l + 25
constexpr int CHANGE_OFFSET = 27;    // the change field, l + 27 .. l + 30
// With the tallest box, top + 10, this puts the lowest bottom edge at row 48.
constexpr int LAST_TEST_SCREEN_TOP = 38;

struct LineText {
    AttendanceLine line;
    std::string_view label;  // 20 characters
};
constexpr std::array<LineText, 3> LINES{{
    {AttendanceLine::Absences, "    Total absences: "},
    {AttendanceLine::Unauthorised, " Unauth'd absences: "},
    {AttendanceLine::Lates, "        Times late: "},
}};

// "Edit with:   ↑ ↓    ◄═ ═►"
constexpr std::string_view EDIT_WITH = "Edit with:   \x18 \x19    \x11\xCD \xCD\x10";
constexpr std::string_view NEXT_STUDENT = "[Next student: PgUp/PgDn]";

constexpr KeyBinding<AttendanceKey> KEYS[] = {
    {{0, scan::Up}, AttendanceKey::Up},        {{0, scan::Down}, AttendanceKey::Down},
    {{0, scan::Left}, AttendanceKey::Left},    {{0, scan::Right}, AttendanceKey::Right},
    {{0, scan::PgUp}, AttendanceKey::PgUp},    {{0, scan::PgDn}, AttendanceKey::PgDn},
    {{ascii::Enter, 0}, AttendanceKey::Enter}, {{ascii::Esc, 0}, AttendanceKey::Esc},
    {{ascii::Tab, 0}, AttendanceKey::Tab},
};

AttendanceKey meaningOf(Key key) {
    // Keys outside the table become Other rather than being skipped, so applyAttendanceKey sees
    // every key.
    return KeyMap(KEYS).find(key).value_or(AttendanceKey::Other);
}

struct Geometry {
    int top;
    int left;
    int bottom;
};

Geometry geometryOf(const AttendancePlacement& p, bool paging) {
    // On the Student screen the place is fixed and the cursor is ignored.
    if (p.screen == AttendanceScreen::Student) return {10, 25, 19};
    // Starts at the cursor's row but no lower than 38: cursor row 45 with paging gives rows 38 to
    // 48.
    const int top = std::min(p.cursorRow, LAST_TEST_SCREEN_TOP);
    // Puts the box on the opposite side from the cursor: a cursor left of column 38 gives columns
    // 43 to 74, any other gives 5 to 36.
    const int left = p.cursorCol < 38 ? 43 : 5;
    // The extra row holds the next-student hint, which is written at top + 9.
    return {top, left, top + (paging ? 10 : 9)};
}

void drawLines(ProgramContext& ctx, const Geometry& g, const AttendanceDraft& draft) {
    const std::uint8_t normal = colourAttr(ctx, Role::Black, Role::Cyan);
    const std::uint8_t selected = colourAttr(ctx, Role::BrightWhite, Role::Black);
    const std::uint8_t changed = cursorAttr(ctx);
    for (const LineText& l : LINES) {
        // The enumerator's value is the row within the box, so renumbering AttendanceLine would
        // move the lines.
        const int row = g.top + static_cast<int>(l.line);
        const int col = g.left + TEXT_OFFSET;
        putText(ctx, row, col, l.label, normal);
        // Written over the full label; the 18 columns end before the colon, which keeps the normal
        // colours.
        if (draft.selected == l.line)
            putText(ctx, row, col, l.label.substr(0, HIGHLIGHT_WIDTH), selected);
        // A count wider than 3 (only from a class file) grows to the left over the label's
        // blank rather than lose digits.
        const std::int16_t count = countOn(draft.working, l.line);
        const std::string digits = intText(count);
        const int countEnd = g.left + COUNT_OFFSET + 2;
        // Counts of up to 3 digits start at column 23 and are padded to 3. For 1234 the start is
        // 25 - 4 + 1 = 22, with a width of 4.
        const int countCol =
            std::min(g.left + COUNT_OFFSET, countEnd - static_cast<int>(digits.size()) + 1);
        // The colour compares the draft with the stored count, so a count stepped back to its old
        // value loses the mark.
        putText(ctx, row, countCol,
                padLeft(digits, static_cast<std::size_t>(countEnd - countCol + 1)),
                count != countOn(draft.stored, l.line) ? changed : normal);
        putText(ctx, row, g.left + CHANGE_OFFSET,
                attendanceChangeText(attendanceChange(draft, l.line)), normal);
    }
}

void closeWindow(ProgramContext& ctx, BoxOnScreen& box, bool exitClick) {
    // Closed here rather than by the destructor, so the colour and the click come after the box
    // has gone.
    box.close();
    setColour(ctx, Role::White, Role::Blue);
    if (exitClick) click(ctx);
}

}  // namespace

AttendanceOutcome updateAttendance(ProgramContext& ctx, int student,
                                   const AttendancePlacement& placement) {
    ClassRecord& record = ctx.classRecord;
    // Student numbers start at 1. One outside the online range returns before anything is drawn.
    if (student < 1 || student > std::min<int>(record.onlineCount, MAX_ONLINE))
        return AttendanceOutcome::Closed;
    // A reference into the class record, so storing the draft changes the record directly.
    StudentEntry& entry = record.students[student];

    // This one flag sets the box's height, shows the hint and is passed to the key handling, so
    // the three cannot disagree.
    const bool paging = placement.screen == AttendanceScreen::Test && !placement.fromNotes;
    const Geometry g = geometryOf(placement, paging);
    messageBox(ctx, Role::Black, Role::Cyan, BoxMode::Empty, false, g.top, g.left, g.bottom,
               BOX_WIDTH, entry.name);
    BoxOnScreen box(ctx);
    const std::uint8_t normal = colourAttr(ctx, Role::Black, Role::Cyan);
    putText(ctx, g.top + 8, g.left + TEXT_OFFSET, EDIT_WITH, normal);
    if (paging) putText(ctx, g.top + 9, g.left + TEXT_OFFSET, NEXT_STUDENT, normal);

    AttendanceDraft draft = startAttendanceDraft(entry);
    const bool exitClick = !placement.fromNotes;
    for (;;) {
        drawLines(ctx, g, draft);
        const AttendanceAction action =
            applyAttendanceKey(draft, meaningOf(readKey(ctx, false)), paging);
        switch (action) {
            case AttendanceAction::None:
                break;
            case AttendanceAction::Stepped:
            case AttendanceAction::Reset:
                click(ctx);
                break;
            case AttendanceAction::Close:
                closeWindow(ctx, box, exitClick);
                return AttendanceOutcome::Closed;
            case AttendanceAction::Store:
            case AttendanceAction::StorePrevious:
            case AttendanceAction::StoreNext:
                // Only ever sets the flag, so a visit that changes nothing does not hide earlier
                // unsaved changes. The paging actions store here as well.
                if (storeAttendance(draft, entry)) record.changesMade = true;
                if (action == AttendanceAction::Store) {
                    closeWindow(ctx, box, exitClick);
                    return AttendanceOutcome::Closed;
                }
                // Paging closes without the exit click, whatever exitClick says.
                closeWindow(ctx, box, false);
                return action == AttendanceAction::StorePrevious
                           ? AttendanceOutcome::PreviousStudent
                           : AttendanceOutcome::NextStudent;
        }
    }
}

}  // namespace svnx
