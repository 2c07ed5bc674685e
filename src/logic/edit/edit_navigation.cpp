/*
 * Moves the cursors of the two Edit screens and keeps track of the current student and test. A key
 * press turns the screen's cursor into a Place, a move helper works out the next Place from the
 * list limits, and the result is turned back into a row and column. Each screen has its own
 * cursor, while the current items and the list counts are shared. Each screen lists the items that
 * the other one shows in its header, so paging on one screen can move the cursor of the other.
 */
#include "logic/edit/edit_navigation.h"

#include <algorithm>

namespace svnx {
namespace {

// A cursor as a place in the layout: a header row and field, or a list line and field.
struct Place {
    bool list = true;
    int row = LIST_FIRST_ROW;
    bool right = false;  // list: the right half
    int field = 0;
};

constexpr int HEADER_HOME_FIELD = 1;  // the student-name (Student) or test-name (Test) cell

// Inverse of cursorAt. The field is found by matching the column with the layout tables; a column
// that starts no cell leaves field 0. On the Student screen, row 5 and column 62 give the right
// half, offset 20 and so field 3, the raw score.
Place placeOf(EditScreen screen, const EditCursor& c) {
    Place p;
    if (!inList(c)) {
        p.list = false;
        p.row = c.row;
        const auto cells = headerCells(screen, c.row);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].col == c.col) p.field = static_cast<int>(i);
        return p;
    }
    p.row = c.row;
    p.right = inRightHalf(c.col);
    const int offset = c.col - (p.right ? RIGHT_BASE : LEFT_BASE);
    const auto cells = listCells(screen);
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].col == offset) p.field = static_cast<int>(i);
    return p;
}

// The field must exist in the row's table, since it is used as an index without a check.
EditCursor cursorAt(EditScreen screen, const Place& p) {
    if (!p.list) return {p.row, headerCells(screen, p.row)[static_cast<std::size_t>(p.field)].col};
    const int base = p.right ? RIGHT_BASE : LEFT_BASE;
    return {p.row, base + listCells(screen)[static_cast<std::size_t>(p.field)].col};
}

Place header(int row, int field) {
    return {false, row, false, field};
}
Place listPlace(int entry, int field) {
    return {true, entryRow(entry), entry > HALF_ENTRIES, field};
}
int placeEntry(const Place& p) {
    return p.row - 4 + (p.right ? HALF_ENTRIES : 0);
}

// Built afresh for each key from the current counts, so the moves always see the present length of
// the list.
struct Limits {
    int last;  // last reachable entry
    bool right;
    int fields;
};

// Right (forward = true) or Left within the list, crossing between the halves.
Place moveAcross(const Place& p, const Limits& limits, bool forward) {
    const int lastField = limits.fields - 1;
    Place next = p;
    if (forward ? p.field < lastField : p.field > 0) {
        next.field += forward ? 1 : -1;
        return next;
    }
    // Past the edge field the cursor enters the other half at its opposite edge, or wraps within
    // the same line when the right half is out of reach.
    next.field = forward ? 0 : lastField;
    if (p.right) {
        next.right = false;
    } else if (limits.right) {
        next.right = true;
        // The right half may be shorter than the left. With 50 as the last entry its lowest line
        // is row 9, so a move from row 20 lands there. The way back needs no such limit, because
        // the left half is full whenever the right one is reachable.
        next.row = std::min(p.row, entryRow(limits.last));
    }
    return next;
}

Place moveDown(EditScreen screen, const Place& p, const Limits& limits) {
    if (!p.list) {
        if (screen == EditScreen::Test && p.row == 2) return header(3, 1);  // the maximum
        return listPlace(1, 0);
    }
    // This test comes before the step, so the row never passes the last entry, and entry 90 at the
    // foot of the right half leaves for the header too.
    if (placeEntry(p) >= limits.last) return header(2, HEADER_HOME_FIELD);
    Place next = p;
    if (!p.right && p.row == LIST_LAST_ROW) {
        next.right = true;
        next.row = LIST_FIRST_ROW;
    } else {
        ++next.row;
    }
    return next;
}

Place moveUp(EditScreen screen, const Place& p, const Limits& limits) {
    if (!p.list) {
        if (screen == EditScreen::Test && p.row == 3) return header(2, HEADER_HOME_FIELD);
        return listPlace(limits.last, 0);
    }
    Place next = p;
    if (p.row == LIST_FIRST_ROW && !p.right)
        return screen == EditScreen::Test ? header(3, 1) : header(2, HEADER_HOME_FIELD);
    // Only the right half is left here: the line above entry 46 is entry 45, at the foot of the
    // left half.
    if (p.row == LIST_FIRST_ROW) {
        next.right = false;
        next.row = LIST_LAST_ROW;
    } else {
        --next.row;
    }
    return next;
}

Place moveEnd(const Limits& limits) {
    // End goes no further than the foot of the left half, even when the right half is in use; with
    // 10 items it goes to entry 11, the blank slot.
    if (limits.last >= HALF_ENTRIES) return listPlace(HALF_ENTRIES, 0);
    return listPlace(limits.last, 0);
}

// Next (PgUp) or previous (PgDn) item, through the blank slot after the last one.
int page(int current, int last, bool next) {
    if (next) return current < last ? current + 1 : 1;
    return current > 1 ? current - 1 : last;
}

}  // namespace

EditNavigation startNavigation(int testCount, int onlineCount) {
    EditNavigation nav;
    nav.testCount = testCount;
    nav.onlineCount = onlineCount;
    return nav;
}

// The Student screen lists tests and the Test screen lists online students, so the count is that
// of the opposite kind.
int listCount(const EditNavigation& nav, EditScreen screen) {
    return screen == EditScreen::Student ? nav.testCount : nav.onlineCount;
}

int lastReachableEntry(const EditNavigation& nav, EditScreen screen) {
    // One more than the count gives the blank slot for a new item, until the list is full: 10
    // items give 11, and 90 give 90.
    return std::min(listCount(nav, screen) + 1, LIST_ENTRIES);
}

int lastReachableRow(const EditNavigation& nav, EditScreen screen) {
    return entryRow(lastReachableEntry(nav, screen));
}

bool rightHalfReachable(const EditNavigation& nav, EditScreen screen) {
    // True from 45 items on, because the blank slot is then entry 46, the first of the right half.
    return listCount(nav, screen) > HALF_ENTRIES - 1;
}

// The entry is 0 for a header cell. The table row of a list cell holds only offsets, so the copy
// gets the cursor's own row and column and the caller has screen positions in both cases.
CursorCell cellUnderCursor(const EditNavigation& nav, EditScreen screen) {
    const EditCursor& c = cursorOf(nav, screen);
    const Place p = placeOf(screen, c);
    if (!p.list) {
        CellSpot spot = headerCells(screen, c.row)[static_cast<std::size_t>(p.field)];
        return {spot, 0};
    }
    CellSpot spot = listCells(screen)[static_cast<std::size_t>(p.field)];
    spot.row = c.row;
    spot.col = c.col;
    return {spot, placeEntry(p)};
}

void applyKey(EditNavigation& nav, NavKey key) {
    const EditScreen screen = nav.screen;
    EditCursor& cursor = cursorOf(nav, screen);
    const Limits limits{lastReachableEntry(nav, screen), rightHalfReachable(nav, screen),
                        static_cast<int>(listCells(screen).size())};
    const Place p = placeOf(screen, cursor);

    auto headerAcross = [&](bool forward) {
        const int n = static_cast<int>(headerCells(screen, p.row).size());
        Place next = p;
        // Going back adds n - 1 instead of taking one off, which keeps the remainder from turning
        // negative: field 0 of 4 goes to 3.
        next.field = (p.field + (forward ? 1 : n - 1)) % n;
        return next;
    };

    switch (key) {
        case NavKey::Right:
            cursor = cursorAt(screen, p.list ? moveAcross(p, limits, true) : headerAcross(true));
            return;
        case NavKey::Left:
            cursor = cursorAt(screen, p.list ? moveAcross(p, limits, false) : headerAcross(false));
            return;
        case NavKey::Down:
            cursor = cursorAt(screen, moveDown(screen, p, limits));
            return;
        case NavKey::Up:
            cursor = cursorAt(screen, moveUp(screen, p, limits));
            return;
        case NavKey::Home:
            cursor = cursorAt(screen, header(2, HEADER_HOME_FIELD));
            return;
        case NavKey::End:
            cursor = cursorAt(screen, moveEnd(limits));
            return;
        case NavKey::NextItem:
        case NavKey::PreviousItem: {
            const bool next = key == NavKey::NextItem;
            // The item in this screen's header pages; the other screen lists these items, and
            // its cursor follows to the new item's line when it is in its list.
            const EditScreen other = otherScreen(screen);
            int& current = screen == EditScreen::Student ? nav.currentStudent : nav.currentTest;
            current = page(current, lastReachableEntry(nav, other), next);
            EditCursor& otherCursor = cursorOf(nav, other);
            if (inList(otherCursor)) {
                const Place q = placeOf(other, otherCursor);
                otherCursor = cursorAt(other, listPlace(current, q.field));
            }
            return;
        }
        case NavKey::Zoom:
            // Called for its side effect, which makes the list line under the cursor the current
            // item. It must run before the screen changes, because it reads nav.screen to choose
            // the list.
            itemUnderCursor(nav);
            nav.screen = otherScreen(screen);
            return;
    }
}

// Not a plain query: on a list line it also stores the entry as the current test or student. On a
// header cell both current items stay as they are.
EditItem itemUnderCursor(EditNavigation& nav) {
    const bool studentScreen = nav.screen == EditScreen::Student;
    const EditCursor& cursor = cursorOf(nav, nav.screen);
    if (inList(cursor)) {
        const int entry = entryAt(cursor.row, cursor.col);
        if (studentScreen) {
            nav.currentTest = entry;
            return EditItem::Test;
        }
        nav.currentStudent = entry;
        return EditItem::Student;
    }
    return studentScreen ? EditItem::Student : EditItem::Test;
}

void setListCounts(EditNavigation& nav, int testCount, int onlineCount) {
    // The counts are stored first because the limits below are computed from them.
    nav.testCount = testCount;
    nav.onlineCount = onlineCount;
    // A current item beyond the blank slot (the list grew shorter under it) becomes the blank
    // slot, the one empty item a name may be given to.
    nav.currentTest = std::min(nav.currentTest, lastReachableEntry(nav, EditScreen::Student));
    nav.currentStudent = std::min(nav.currentStudent, lastReachableEntry(nav, EditScreen::Test));
    for (EditScreen screen : {EditScreen::Student, EditScreen::Test}) {
        EditCursor& cursor = cursorOf(nav, screen);
        if (!inList(cursor)) continue;
        const Place p = placeOf(screen, cursor);
        const int last = lastReachableEntry(nav, screen);
        // The field is kept while the line moves up. If the tests drop from 50 to 44, a cursor on
        // entry 51 goes to entry 45, from the right half to the foot of the left.
        if (placeEntry(p) > last) cursor = cursorAt(screen, listPlace(last, p.field));
    }
}

}  // namespace svnx
