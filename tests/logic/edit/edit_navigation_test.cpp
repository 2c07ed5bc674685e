/*
 * Drives the cursor model of two editing screens by keys and checks where the cursors and the
 * current student and test end up. The Student screen lists tests and the Test screen lists online
 * students; both put slots 1 to 45 on rows 5 to 49 and later slots in a right half 39 columns
 * over. One blank slot after the last item can be reached as long as fewer than 90 are used. Each
 * screen keeps its own cursor, and paging, zooming or changing the counts must keep these and the
 * current items in step.
 */
#include "logic/edit/edit_navigation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace svnx {

// googletest finds this through argument-dependent lookup, which does not look into an unnamed
// namespace, so it stands outside the one below. It makes a failed comparison show the row and
// column.
std::ostream& operator<<(std::ostream& out, const EditCursor& c) {
    return out << "(" << c.row << ", " << c.col << ")";
}

namespace {

constexpr EditScreen S = EditScreen::Student;
constexpr EditScreen T = EditScreen::Test;

// One row of the table: put the cursor at from, press the keys in order, and expect it at to.
struct Move {
    const char* name;
    EditScreen screen;
    int count;  // tests on the Student screen, online students on the Test screen
    EditCursor from;
    std::vector<NavKey> keys;
    EditCursor to;
};

// The expected rows follow from the slot number. With 50 tests the blank slot is 51, so the right
// half ends on row 51 - 45 + 4 = 10: moving right from row 30 stops there, while row 7 is kept.
// With 45 tests the blank slot 46 opens the right half at row 5, and Down from row 49 goes there.
TEST(EditNavigation, CursorKeysFollowTheLayoutOfEachScreen) {
    using K = NavKey;
    // clang-format off
    const Move moves[] = {
        // Student screen: list cells name 3, date 10, max 19, raw 23, weight 32 (+39 right).
        {"44 tests: down from the last test to the blank row 49", S, 44, {48, 3}, {K::Down}, {49, 3}},
        {"44 tests: down from the blank row to the student name", S, 44, {49, 3}, {K::Down}, {2, 23}},
        {"45 tests: down from row 49 to the blank slot on the right", S, 45, {49, 10}, {K::Down}, {5, 49}},
        {"45 tests: down from the blank slot to the student name", S, 45, {5, 42}, {K::Down}, {2, 23}},
        {"90 tests: End is row 49, column 3", S, 90, {20, 23}, {K::End}, {49, 3}},
        {"90 tests: up from the header to row 49 of the right half", S, 90, {2, 50}, {K::Up}, {49, 42}},
        {"10 tests: up from the header to the blank row", S, 10, {2, 9}, {K::Up}, {15, 3}},
        {"50 tests: right from a weight lands on the last reachable row", S, 50, {30, 32}, {K::Right}, {10, 42}},
        {"50 tests: right from a weight above it keeps the row", S, 50, {7, 32}, {K::Right}, {7, 42}},
        {"10 tests: right from a weight wraps in the row", S, 10, {7, 32}, {K::Right}, {7, 3}},
        {"right from the last cell of the right half", S, 60, {5, 71}, {K::Right}, {5, 3}},
        {"right steps through the line", S, 10, {5, 3}, {K::Right, K::Right, K::Right, K::Right}, {5, 32}},
        {"50 tests: left from a test name to the right half", S, 50, {30, 3}, {K::Left}, {10, 71}},
        {"10 tests: left from a test name wraps in the row", S, 10, {6, 3}, {K::Left}, {6, 32}},
        {"left from the right half's first cell", S, 60, {8, 42}, {K::Left}, {8, 32}},
        {"header: right from category 2 to the class", S, 10, {2, 67}, {K::Right}, {2, 9}},
        {"header: left from the class to category 2", S, 10, {2, 9}, {K::Left}, {2, 67}},
        {"up from row 5 of the left half to the student name", S, 10, {5, 19}, {K::Up}, {2, 23}},
        {"up from row 5 of the right half to row 49 of the left", S, 60, {5, 49}, {K::Up}, {49, 10}},
        {"down from the header to the first test name", S, 10, {2, 50}, {K::Down}, {5, 3}},
        {"Home", S, 10, {30, 23}, {K::Home}, {2, 23}},
        {"End below 44 tests: the blank row", S, 10, {2, 23}, {K::End}, {15, 3}},
        {"End with 44 tests: row 49", S, 44, {2, 23}, {K::End}, {49, 3}},
        {"no tests: only the blank row and the header", S, 0, {5, 3}, {K::Down, K::Down}, {5, 3}},
        // Test screen: header (2: 9, 23, 36), (3: 7, 28, 49); list name 3, raw 27.
        {"down from row 2 to the maximum", T, 10, {2, 36}, {K::Down}, {3, 28}},
        {"down from row 3 to the first student", T, 10, {3, 49}, {K::Down}, {5, 3}},
        {"up from row 5 to the maximum", T, 10, {5, 27}, {K::Up}, {3, 28}},
        {"up from row 3 to the test name", T, 10, {3, 7}, {K::Up}, {2, 23}},
        {"up from row 2 to the blank student row", T, 30, {2, 9}, {K::Up}, {35, 3}},
        {"down from the blank student row to the test name", T, 30, {35, 27}, {K::Down}, {2, 23}},
        {"row 2 right wraps to the class", T, 30, {2, 36}, {K::Right}, {2, 9}},
        {"row 3 right wraps to the weight", T, 30, {3, 49}, {K::Right}, {3, 7}},
        {"row 3 left wraps to the date", T, 30, {3, 7}, {K::Left}, {3, 49}},
        {"list: name, raw score, then the row again", T, 10, {5, 3}, {K::Right, K::Right}, {5, 3}},
        {"list: raw score to the right half", T, 60, {7, 27}, {K::Right}, {7, 42}},
        {"End with 30 students", T, 30, {3, 7}, {K::End}, {35, 3}},
        {"Home", T, 30, {20, 27}, {K::Home}, {2, 23}},
    };
    // clang-format on
    for (const Move& m : moves) {
        // Takes the number of tests first, then of online students. The list of the screen not
        // under test stays empty.
        EditNavigation nav =
            startNavigation(m.screen == S ? m.count : 0, m.screen == T ? m.count : 0);
        nav.screen = m.screen;
        // cursorOf gives access to the stored cursor itself, so the assignment places it directly,
        // without key presses.
        cursorOf(nav, m.screen) = m.from;
        for (NavKey key : m.keys) applyKey(nav, key);
        EXPECT_EQ(cursorOf(nav, m.screen), m.to) << m.name;
    }
}

// Paging walks slots 1 to count + 1 and wraps at both ends: with 3 students, 3 goes to 4 and 4 to
// 1. With 90 there is no blank slot, so 90 goes straight to 1.
TEST(EditNavigation, PagingGoesThroughTheBlankSlotAndTheOtherCursorFollows) {
    struct Case {
        const char* name;
        int online;
        int from;
        std::vector<NavKey> keys;
        int student;
    };
    const Case cases[] = {
        {"next from the last student is the blank slot", 3, 3, {NavKey::NextItem}, 4},
        {"next from the blank slot wraps", 3, 4, {NavKey::NextItem}, 1},
        {"previous from slot 1 is the blank slot", 3, 1, {NavKey::PreviousItem}, 4},
        {"all 90 used: next wraps to 1", 90, 90, {NavKey::NextItem}, 1},
        {"all 90 used: previous wraps to 90", 90, 1, {NavKey::PreviousItem}, 90},
        {"no students: the blank slot only", 0, 1, {NavKey::NextItem}, 1},
    };
    for (const Case& c : cases) {
        EditNavigation nav = startNavigation(5, c.online);
        nav.screen = S;
        nav.currentStudent = c.from;
        // The raw score field of student 3. Paging students on the Student screen must carry this
        // cursor along to the new student's line.
        nav.testCursor = {3 + 4, 27};
        for (NavKey key : c.keys) applyKey(nav, key);
        EXPECT_EQ(nav.currentStudent, c.student) << c.name;
        // The raw score column lies 24 to the right of a half's name column: 3 + 24 = 27 on the
        // left, 42 + 24 = 66 on the right.
        EXPECT_EQ(nav.testCursor, (EditCursor{entryRow(c.student), entryBase(c.student) + 24}))
            << c.name << ": the Test screen's cursor keeps its field on the new student";
        EXPECT_EQ(nav.currentTest, 1) << c.name;
    }

    // A cursor in the header stays; paging tests on the Test screen moves the Student
    // screen's cursor to the new test's line, in the right half too.
    EditNavigation nav = startNavigation(60, 10);
    nav.testCursor = {3, 28};
    nav.studentCursor = {9, 23};
    nav.currentTest = 46;
    // The screen was not set here, so this relies on navigation starting on the Test screen, where
    // NextItem pages tests.
    applyKey(nav, NavKey::NextItem);
    EXPECT_EQ(nav.currentTest, 47);
    EXPECT_EQ(nav.testCursor, (EditCursor{3, 28}));
    // Test 47 is the second line of the right half: row 47 - 45 + 4 = 6, and the raw score column
    // 23 + 39 = 62.
    EXPECT_EQ(nav.studentCursor, (EditCursor{6, 62}));
}

// In a list, the cursor's row picks the item: row 11 on the left is test 11 - 4 = 7. Zoom makes it
// current before switching, so the other screen opens on it.
TEST(EditNavigation, ZoomMakesTheItemUnderTheCursorCurrentOnTheOtherScreen) {
    EditNavigation nav = startNavigation(12, 20);
    nav.screen = S;
    nav.currentStudent = 4;
    nav.studentCursor = {11, 23};  // test 7
    applyKey(nav, NavKey::Zoom);
    EXPECT_EQ(nav.screen, T);
    EXPECT_EQ(nav.currentTest, 7);
    EXPECT_EQ(nav.currentStudent, 4);

    nav.testCursor = {2, 36};  // header: nothing changes but the screen
    applyKey(nav, NavKey::Zoom);
    EXPECT_EQ(nav.screen, S);
    EXPECT_EQ(nav.currentStudent, 4);
    EXPECT_EQ(nav.currentTest, 7);

    nav.screen = T;
    nav.testCursor = {7, 66};  // student 48
    // The call also sets the current item, so it has to run before currentStudent is read.
    // Position alone decides: row 7 of the right half is 7 - 4 + 45 = 48, although the class has
    // 20 students.
    EXPECT_EQ(itemUnderCursor(nav), EditItem::Student);
    EXPECT_EQ(nav.currentStudent, 48);
    nav.testCursor = {3, 7};
    EXPECT_EQ(itemUnderCursor(nav), EditItem::Test);
    EXPECT_EQ(nav.currentStudent, 48);
}

// The cursor moves to the new blank slot and keeps its field: slot 51 in the date column 49
// becomes slot 21, row 25, in the left half's date column 10. A list whose count did not change
// keeps its cursor.
TEST(EditNavigation, FewerEntriesPullAListCursorUpToTheLastReachableRow) {
    EditNavigation nav = startNavigation(50, 50);
    nav.studentCursor = {10, 49};  // test 51: the blank slot, date
    nav.testCursor = {30, 27};     // student 26
    setListCounts(nav, 20, 50);
    EXPECT_EQ(nav.studentCursor, (EditCursor{25, 10})) << "test 21, the new blank slot";
    EXPECT_EQ(nav.testCursor, (EditCursor{30, 27}));
    EXPECT_EQ(lastReachableRow(nav, S), 25);
    EXPECT_FALSE(rightHalfReachable(nav, S));
    // Fifty students reach slot 51, past the 45 lines of the left half, whereas twenty tests end
    // at slot 21.
    EXPECT_TRUE(rightHalfReachable(nav, T));
}

// The greatest current number is count + 1. Going from 3 tests to 2 takes 4 back to 3, and an
// empty list leaves slot 1, so the number does not drop to 0.
TEST(EditNavigation, FewerEntriesTakeTheCurrentItemsNoFurtherThanTheBlankSlot) {
    EditNavigation nav = startNavigation(3, 5);
    nav.currentTest = 4;     // the blank slot after three tests
    nav.currentStudent = 6;  // and after five students
    setListCounts(nav, 2, 3);
    EXPECT_EQ(nav.currentTest, 3) << "naming it makes test 3, not a test after a gap";
    EXPECT_EQ(nav.currentStudent, 4);
    setListCounts(nav, 0, 0);
    EXPECT_EQ(nav.currentTest, 1);
    EXPECT_EQ(nav.currentStudent, 1);
    nav.currentTest = 2;
    setListCounts(nav, 5, 5);
    EXPECT_EQ(nav.currentTest, 2) << "more entries leave the current items where they are";
}

}  // namespace
}  // namespace svnx
