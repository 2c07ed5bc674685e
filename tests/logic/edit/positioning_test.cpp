/*
 * Checks the keys that move an item of a list to another position, and the exchanges that carry
 * its data along. planPosition changes nothing itself: from the cursor, the key and some facts
 * about the class it returns an outcome and, for a move, the two items and the number of ordinary
 * cursor steps between them. The tests replay those steps with applyKey to prove that the cursor
 * ends on the planned item. exchangeStudents and exchangeTests are tested apart from the planning,
 * on a small class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/edit/positioning.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::N;
using test_support::X;

// The cursor on entry n, in the list cell `field` of its line.
EditNavigation onEntry(EditScreen screen, int count, int n, int field = 0) {
    // The Student screen lists tests and the Test screen lists students, so count goes to the list
    // of the screen under test. The other list gets 5 entries, which play no part here.
    EditNavigation nav = startNavigation(screen == EditScreen::Student ? count : 5,
                                         screen == EditScreen::Test ? count : 5);
    nav.screen = screen;
    cursorOf(nav, screen) = {entryRow(n), entryBase(n) + listCells(screen)[field].col};
    return nav;
}

constexpr EditScreen S = EditScreen::Student, T = EditScreen::Test;
using K = PositionKey;
using O = PositionOutcome;

TEST(Positioning, EveryWrapAndRefusalOfTheCtrlArrowKeys) {
    struct Case {
        EditScreen screen;
        int count, n;
        PositionKey key;
        PositionOutcome outcome;
        int steps = 0, to = 0;
    };
    const std::vector<Case> cases = {
        {T, 20, 5, K::Up, O::Move, 1, 4},
        {T, 20, 5, K::Down, O::Move, 1, 6},
        {T, 20, 1, K::Up, O::Move, 4, 20},  // round through header and blank line
        {S, 20, 1, K::Up, O::Move, 3, 20},  // one header row
        {T, 90, 1, K::Up, O::Move, 3, 90},  // a full list has no blank line
        {S, 90, 1, K::Up, O::Move, 2, 90},
        {T, 20, 20, K::Down, O::Move, 4, 1},
        {S, 20, 20, K::Down, O::Move, 3, 1},
        {T, 90, 90, K::Down, O::Move, 3, 1},  // the last of 90 goes to the top
        {S, 90, 90, K::Down, O::Move, 2, 1},
        {T, 45, 45, K::Down, O::Move, 4, 1},
        {T, 46, 45, K::Down, O::Move, 1, 46},  // down into the right half
        {T, 46, 46, K::Up, O::Move, 1, 45},
        {T, 20, 21, K::Up, O::ErrorTone},  // the blank line
        {T, 20, 21, K::Down, O::ErrorTone},
        {T, 1, 1, K::Down, O::ErrorTone},   // one student
        {S, 1, 1, K::Down, O::Move, 3, 1},  // one test goes round to itself
        {T, 48, 3, K::Right, O::Move, 2, 48},
        {S, 48, 3, K::Right, O::Move, 5, 48},
        {T, 48, 3, K::Left, O::Move, 2, 48},
        {T, 48, 48, K::Left, O::Move, 2, 3},
        {S, 48, 48, K::Right, O::Move, 5, 3},
        {T, 47, 3, K::Right, O::ErrorTone},  // no item 48
        {T, 45, 1, K::Right, O::ErrorTone},  // fewer than 46
        {T, 50, 51, K::Left, O::ErrorTone},  // the blank line of the right half
        {T, 90, 45, K::Right, O::Move, 2, 90},
    };
    for (const Case& c : cases) {
        const EditNavigation nav = onEntry(c.screen, c.count, c.n);
        // The default facts must permit a move on the Student screen with several tests, so they
        // differ from {false, false}, which gives DatesRefusal in the table of refusals below.
        const PositionPlan plan = planPosition(nav, c.key, {});
        const std::string label = std::string(c.screen == S ? "Student" : "Test") + " screen, " +
                                  std::to_string(c.count) + " items, item " + std::to_string(c.n) +
                                  ", key " + std::to_string(static_cast<int>(c.key));
        ASSERT_EQ(plan.outcome, c.outcome) << label;
        if (c.outcome != O::Move) continue;
        EXPECT_EQ(plan.steps, c.steps) << label;
        EXPECT_EQ(plan.from, c.n) << label;
        EXPECT_EQ(plan.to, c.to) << label;
        // The ordinary cursor keys, as many times as planned, end on item m.
        EditNavigation moved = nav;
        for (int i = 0; i < plan.steps; ++i) applyKey(moved, plan.move);
        const EditCursor& cursor = cursorOf(moved, c.screen);
        // entryAt is asked about a list cell only, so a cursor that ended in the header stops the
        // test here.
        ASSERT_TRUE(inList(cursor)) << label;
        EXPECT_EQ(entryAt(cursor.row, cursor.col), c.to) << label;
    }
}

// Item 7 of 60 pairs with item 52. Starting from the last cell of the line shows that the column
// within the half is kept, not reset to the first cell.
TEST(Positioning, TheCursorKeepsItsCellAcrossTheHalves) {
    for (EditScreen screen : {S, T}) {
        const int last = static_cast<int>(listCells(screen).size()) - 1;
        const EditNavigation nav = onEntry(screen, 60, 7, last);
        const PositionPlan plan = planPosition(nav, K::Right, {});
        EditNavigation moved = nav;
        for (int i = 0; i < plan.steps; ++i) applyKey(moved, plan.move);
        EXPECT_EQ(cursorOf(moved, screen).col, RIGHT_BASE + listCells(screen)[last].col);
        EXPECT_EQ(cursorOf(moved, screen).row, entryRow(7));
    }
}

TEST(Positioning, RefusalsComeInTheirOrder) {
    struct Case {
        EditScreen screen;
        int count;
        bool header;
        PositionFacts facts;
        PositionOutcome outcome;
    };
    // On the Student screen an occupied clipboard answers first, then a cursor in the header gives
    // Nothing, then missing dates refuse. The Test screen ignores both facts, as its third row
    // here shows by moving with {true, false}.
    const std::vector<Case> cases = {
        {S, 5, false, {true, false}, O::ClipboardRefusal},
        {S, 5, true, {true, true}, O::ClipboardRefusal},  // before anything else
        {T, 5, false, {true, false}, O::Move},            // students may move
        {S, 5, true, {false, false}, O::Nothing},
        {S, 5, false, {false, false}, O::DatesRefusal},
        {S, 1, false, {false, false}, O::Move},  // a single test needs no date
        {T, 1, false, {false, true}, O::ErrorTone},
    };
    for (const Case& c : cases) {
        EditNavigation nav = onEntry(c.screen, c.count, 1);
        if (c.header) cursorOf(nav, c.screen) = {2, STUDENT_HEADER_CELLS[1].col};
        EXPECT_EQ(planPosition(nav, K::Down, c.facts).outcome, c.outcome);
    }
}

TEST(Positioning, ExchangesMoveEverythingOfTheItem) {
    auto record = buildClass({{10, 40}, {20, 60}}, {{1, 2}, {3, X}}, {{5, 6}});
    record->students[1].absences = 7;
    record->letterGrades[1] = "A";
    // Set by hand, as no marks are derived in this test: the exchange has to carry the stored
    // percentage along.
    record->percentScores(1, 2) = 10;
    exchangeStudents(*record, 1, 2);
    EXPECT_EQ(record->students[2].name, "Student 1");
    EXPECT_EQ(record->students[2].absences, 7);
    EXPECT_EQ(record->letterGrades[2], "A");
    EXPECT_EQ(record->rawScores(2, 2), 2.0f);
    EXPECT_EQ(record->percentScores(2, 2), 10);
    EXPECT_EQ(record->rawScores(1, 2), X);

    // The students have been exchanged already, so slot 1 holds {3, X} and slot 2 holds {1, 2}
    // before the columns swap. Afterwards they read {X, 3} and {2, 1}.
    exchangeTests(*record, 1, 2);
    EXPECT_EQ(record->tests[1].maxScore, 20);
    EXPECT_EQ(record->tests[1].weight, 60.0f);
    EXPECT_EQ(record->rawScores(1, 1), X);
    EXPECT_EQ(record->rawScores(2, 1), 2.0f);
    EXPECT_EQ(record->rawScores(FIRST_OFFLINE_SLOT, 1), 6.0f);  // offline students too
    EXPECT_EQ(record->rawScores(FIRST_OFFLINE_SLOT, 2), 5.0f);
    EXPECT_EQ(record->rawScores(3, 1), N);
}

}  // namespace
}  // namespace svnx
