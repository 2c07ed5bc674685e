/*
 * Plans where a Ctrl-arrow key takes the item under the cursor, and swaps two tests or two
 * students in a class record. planPosition changes nothing: it looks for a reason to refuse first,
 * then gives the two positions together with the cursor steps that end on the second one. Carrying
 * out those steps and then calling exchangeTests or exchangeStudents is left to the caller. The
 * exchanges do no arithmetic, since marks already worked out travel with their owner.
 */
#include "logic/edit/positioning.h"

#include <utility>

namespace svnx {
namespace {

constexpr int STUDENT_SCREEN_CELLS = 5;  // cells of a test's line
constexpr int TEST_SCREEN_CELLS = 2;     // cells of a student's line
constexpr int STUDENT_SCREEN_WRAP = 3;   // Up or Down from an end round to the other end
constexpr int TEST_SCREEN_WRAP = 4;      // the Test screen's header has two rows

void exchangeColumn(ClassRecord& record, int a, int b, int firstStudent, int lastStudent) {
    for (int s = firstStudent; s <= lastStudent; ++s) {
        std::swap(record.rawScores(s, a), record.rawScores(s, b));
        std::swap(record.percentScores(s, a), record.percentScores(s, b));
        std::swap(record.weightedScores(s, a), record.weightedScores(s, b));
    }
}

}  // namespace

void exchangeStudents(ClassRecord& record, int a, int b) {
    if (a == b) return;
    std::swap(record.students[a], record.students[b]);
    // letterGrades is an array beside students, not a part of it, so without its own swap a grade
    // would stay behind with the other student.
    std::swap(record.letterGrades[a], record.letterGrades[b]);
    for (int t = 1; t <= record.testCount; ++t) {
        std::swap(record.rawScores(a, t), record.rawScores(b, t));
        std::swap(record.percentScores(a, t), record.percentScores(b, t));
        std::swap(record.weightedScores(a, t), record.weightedScores(b, t));
    }
}

void exchangeTests(ClassRecord& record, int a, int b) {
    if (a == b) return;
    std::swap(record.tests[a], record.tests[b]);
    // Online and offline students occupy two separate runs of slots, so the columns are exchanged
    // run by run.
    exchangeColumn(record, a, b, 1, record.onlineCount);
    exchangeColumn(record, a, b, FIRST_OFFLINE_SLOT, MAX_ONLINE + record.offlineCount);
}

PositionPlan planPosition(const EditNavigation& nav, PositionKey key, const PositionFacts& facts) {
    PositionPlan plan;
    const bool studentScreen = nav.screen == EditScreen::Student;
    // Tested before the cursor's place, so the refusal comes even while the cursor is in the
    // header.
    if (studentScreen && facts.clipboardHoldsThisClass) {
        plan.outcome = PositionOutcome::ClipboardRefusal;
        return plan;
    }
    const EditCursor& cursor = cursorOf(nav, nav.screen);
    if (!inList(cursor)) return plan;
    const int count = listCount(nav, nav.screen);
    if (studentScreen && count > 1 && !facts.everyTestDated) {
        plan.outcome = PositionOutcome::DatesRefusal;
        return plan;
    }
    plan.outcome = PositionOutcome::ErrorTone;
    if (!studentScreen && count < 2) return plan;

    const int n = entryAt(cursor.row, cursor.col);
    const int wrap = studentScreen ? STUDENT_SCREEN_WRAP : TEST_SCREEN_WRAP;
    plan.from = n;
    switch (key) {
        case PositionKey::Up:
        case PositionKey::Down: {
            if (n < 1 || n > count) return plan;
            const bool up = key == PositionKey::Up;
            plan.move = up ? NavKey::Up : NavKey::Down;
            // A single item on the Student screen wraps onto itself: to equals from, and the
            // exchange functions return at once.
            const bool wraps = up ? n == 1 : n == count;
            if (!wraps) {
                plan.steps = 1;
                plan.to = up ? n - 1 : n + 1;
            } else {
                // One step fewer when the list is full: the last line is then the last one
                // the cursor reaches, with no blank line after it.
                const bool full = up ? count == LIST_ENTRIES : n == LIST_ENTRIES;
                // Down from the last test of a list that is not full takes 3 steps on the Student
                // screen; from a full list it takes 2.
                plan.steps = wrap - (full ? 1 : 0);
                plan.to = up ? count : 1;
            }
            break;
        }
        case PositionKey::Left:
        case PositionKey::Right: {
            // The blank line after the last item has nothing to move.
            if (count < HALF_ENTRIES + 1 || n < 1 || n > count) return plan;
            const bool left = n <= HALF_ENTRIES;
            if (left && n + HALF_ENTRIES > count) return plan;
            plan.move = key == PositionKey::Left ? NavKey::Left : NavKey::Right;
            plan.steps = studentScreen ? STUDENT_SCREEN_CELLS : TEST_SCREEN_CELLS;
            // The partner is the same line in the other half, whichever of the two keys is
            // pressed; only the cursor's path differs.
            plan.to = left ? n + HALF_ENTRIES : n - HALF_ENTRIES;
            break;
        }
    }
    plan.outcome = PositionOutcome::Move;
    return plan;
}

}  // namespace svnx
