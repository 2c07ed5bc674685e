// The rules of moving about the Edit screens: the highlighted cell of each screen, paging
// through students and tests, and the swap between the screens (Alt-Z). Pure state: the
// screens draw what changed between two states.
#pragma once

#include <cstdint>

#include "logic/edit/edit_layout.h"

namespace svnx {

struct EditCursor {
    int row = LIST_FIRST_ROW;
    int col = LEFT_BASE;
    constexpr bool operator==(const EditCursor&) const = default;
};

struct EditNavigation {
    EditScreen screen = EditScreen::Test;
    int currentStudent = 1;  // shown in the Student screen's header
    int currentTest = 1;     // shown in the Test screen's header
    EditCursor studentCursor{};
    EditCursor testCursor{};
    int testCount = 0;    // the Student screen lists the tests
    int onlineCount = 0;  // the Test screen lists the online students
    bool locked = false;
    bool operator==(const EditNavigation&) const = default;
};

EditNavigation startNavigation(int testCount, int onlineCount);

inline EditCursor& cursorOf(EditNavigation& nav, EditScreen screen) {
    return screen == EditScreen::Student ? nav.studentCursor : nav.testCursor;
}
inline const EditCursor& cursorOf(const EditNavigation& nav, EditScreen screen) {
    return screen == EditScreen::Student ? nav.studentCursor : nav.testCursor;
}
inline EditScreen otherScreen(EditScreen screen) {
    return screen == EditScreen::Student ? EditScreen::Test : EditScreen::Student;
}

// Entries a screen lists: tests on the Student screen, online students on the Test screen.
int listCount(const EditNavigation& nav, EditScreen screen);
// The slot just after the last entry (the blank line a new entry is made on), or slot 90.
int lastReachableEntry(const EditNavigation& nav, EditScreen screen);
int lastReachableRow(const EditNavigation& nav, EditScreen screen);
// More than 44 entries: the right half has a reachable line.
bool rightHalfReachable(const EditNavigation& nav, EditScreen screen);

inline bool inList(const EditCursor& cursor) {
    return cursor.row >= LIST_FIRST_ROW;
}
// The cell under a screen's cursor; in the list, `entry` is the entry of its line (0 in the
// header).
struct CursorCell {
    CellSpot spot;  // row and col are the screen position
    int entry = 0;
};
CursorCell cellUnderCursor(const EditNavigation& nav, EditScreen screen);

// The moves of the cursor keys, Home (F7), End (F8), paging (PgUp, F10 and Tab to the next
// item; PgDn and F9 to the previous one) and Alt-Z.
enum class NavKey { Up, Down, Left, Right, Home, End, NextItem, PreviousItem, Zoom };

void applyKey(EditNavigation& nav, NavKey key);

// Makes the entry under the cursor current (the test on the Student screen, the student on
// the Test screen) when the cursor is in the list; says which kind of item it is.
enum class EditItem { Student, Test };
EditItem itemUnderCursor(EditNavigation& nav);

// After the number of tests or online students changed: new counts, any list cursor beyond
// the last reachable row moved up to it, and a current test or student beyond the blank slot
// made the blank slot.
void setListCounts(EditNavigation& nav, int testCount, int onlineCount);

}  // namespace svnx
