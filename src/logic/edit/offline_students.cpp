/*
 * Moves students between the online and offline areas, deletes tests and students, and carries one
 * student between classes on a clipboard. The counts say which slots are in use; closeGap needs
 * the old last slot, so a count goes down after its gap is closed, and the marks are recalculated
 * after that. The clipboard holds a copy: copyOfflineToClipboard leaves the class as it is, and
 * transferFromClipboard makes its checks before it adds the student.
 */
#include "logic/edit/offline_students.h"

#include "logic/marks/recalculation.h"

namespace svnx {
namespace {

int lastOfflineSlot(const ClassRecord& record) {
    return MAX_ONLINE + record.offlineCount;
}

// Everything that belongs to one student, from one slot to another.
void copyStudentSlot(ClassRecord& record, int from, int to) {
    record.students[to] = record.students[from];
    record.letterGrades[to] = record.letterGrades[from];
    // All test columns are copied, not just those up to testCount, so the target keeps nothing of
    // its former student.
    for (int t = 1; t <= MAX_TESTS; ++t) {
        record.rawScores(to, t) = record.rawScores(from, t);
        record.percentScores(to, t) = record.percentScores(from, t);
        record.weightedScores(to, t) = record.weightedScores(from, t);
    }
}

// A slot beyond its area's count holds cleared values: no texts, no average, no marks and no
// attendance (a student made on it later starts with none).
void clearStudentSlot(ClassRecord& record, int slot) {
    record.students[slot] = StudentEntry{};
    record.letterGrades[slot].clear();
    for (int t = 1; t <= MAX_TESTS; ++t) {
        record.rawScores(slot, t) = NO_SCORE;
        record.percentScores(slot, t) = NO_SCORE_PERCENT;
        record.weightedScores(slot, t) = -1.0f;
    }
}

// Closes the gap at `slot` in the area slot..last: each later student moves up one slot and
// the last slot is emptied.
void closeGap(ClassRecord& record, int slot, int last) {
    // Ascending order matters, as each slot must be copied before it is overwritten. Removing slot
    // 3 of 5 copies 4 to 3 and 5 to 4, then clears 5; when `slot` is `last` the loop is skipped
    // and the slot is just cleared.
    for (int s = slot; s < last; ++s) copyStudentSlot(record, s + 1, s);
    clearStudentSlot(record, last);
}

void removeOnline(ClassRecord& record, int student) {
    // Uses the count before it drops, since that is the last filled slot; the recalculation then
    // sees the shorter list.
    closeGap(record, student, record.onlineCount);
    --record.onlineCount;
    recalculateAfterStudentRemoved(record);
    record.changesMade = true;
}

}  // namespace

void clearClipboard(Clipboard& clipboard) {
    clipboard = Clipboard{};
}

bool clipboardHoldsStudentOf(const Clipboard& clipboard, const ClassRecord& record) {
    return clipboard.occupied && clipboard.fromClass == record.className;
}

void deleteTest(ClassRecord& record, const SetupRecord& setup, int test) {
    if (test < 1 || test > record.testCount) return;
    // Has to come first: once the columns have moved, slot `test` no longer holds this test's
    // marks.
    removeTestFromTotals(record, test);
    const int last = record.testCount;
    const int offlineEnd = lastOfflineSlot(record);
    auto moveColumn = [&](int from, int to) {
        for (int s = 1; s <= record.onlineCount; ++s) {
            record.rawScores(s, to) = record.rawScores(s, from);
            record.percentScores(s, to) = record.percentScores(s, from);
            record.weightedScores(s, to) = record.weightedScores(s, from);
        }
        for (int s = FIRST_OFFLINE_SLOT; s <= offlineEnd; ++s) {
            record.rawScores(s, to) = record.rawScores(s, from);
            record.percentScores(s, to) = record.percentScores(s, from);
            record.weightedScores(s, to) = record.weightedScores(s, from);
        }
    };
    // Deleting test 2 of 5 copies 3 to 2, 4 to 3 and 5 to 4, entry and marks together, so that a
    // mark stays with its test.
    for (int t = test; t < last; ++t) {
        record.tests[t] = record.tests[t + 1];
        moveColumn(t + 1, t);
    }
    record.tests[last] = TestEntry{};
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        record.rawScores(s, last) = NO_SCORE;
        record.percentScores(s, last) = NO_SCORE_PERCENT;
        record.weightedScores(s, last) = -1.0f;
    }
    --record.testCount;
    recalculateAfterTestDeleted(record, setup);
    record.changesMade = true;
}

void deleteOnlineStudent(ClassRecord& record, int student) {
    if (student < 1 || student > record.onlineCount) return;
    removeOnline(record, student);
}

bool moveStudentOffline(ClassRecord& record, int student) {
    if (student < 1 || student > record.onlineCount) return false;
    if (record.offlineCount >= MAX_OFFLINE) return false;
    // Raised first so that lastOfflineSlot names the new slot: going from 2 to 3 offline students
    // gives slot 93. The copy must be made before removeOnline, which overwrites the student's old
    // slot.
    ++record.offlineCount;
    copyStudentSlot(record, student, lastOfflineSlot(record));
    removeOnline(record, student);
    return true;
}

std::vector<std::string> moveOnlineRefusal(const ClassRecord& record) {
    if (record.offlineCount == 0) return {"There are no students offline."};
    // With the offline area full as well, moving someone offline is no way out, so the advice
    // turns to deleting.
    if (record.onlineCount >= MAX_ONLINE)
        return {"No space left to move a student online.",
                record.offlineCount < MAX_OFFLINE ? "You must first move a student offline."
                                                  : "You must first delete a student."};
    return {};
}

void moveStudentOnline(ClassRecord& record, const SetupRecord& setup, int index) {
    if (index < 1 || index > record.offlineCount || record.onlineCount >= MAX_ONLINE) return;
    const int slot = MAX_ONLINE + index;
    ++record.onlineCount;
    copyStudentSlot(record, slot, record.onlineCount);
    // offlineCount still has its old value here, as closeGap needs. For index 2 of 4, slots 93 and
    // 94 move to 92 and 93, and 94 is cleared.
    closeGap(record, slot, lastOfflineSlot(record));
    --record.offlineCount;
    recalculateAfterStudentMovedOnline(record, setup);
    record.changesMade = true;
}

// The caller must pass `index` within 1..offlineCount, as it picks the slot directly.
ClipboardCopy copyOfflineToClipboard(Clipboard& clipboard, const ClassRecord& record, int index) {
    const int slot = MAX_ONLINE + index;
    const StudentEntry& student = record.students[slot];
    if (clipboard.occupied) {
        if (clipboard.studentName != student.name) return ClipboardCopy::AlreadyFull;
        clearClipboard(clipboard);
        return ClipboardCopy::Cleared;
    }
    clearClipboard(clipboard);
    clipboard.occupied = true;
    clipboard.fromClass = record.className;
    clipboard.testCount = record.testCount;
    clipboard.studentName = student.name;
    clipboard.category1 = student.category1;
    clipboard.category2 = student.category2;
    clipboard.letterGrade = record.letterGrades[slot];
    clipboard.average = student.average;
    clipboard.absences = student.absences;
    clipboard.unauthorisedAbsences = student.unauthorisedAbsences;
    clipboard.lates = student.lates;
    for (int t = 1; t <= record.testCount; ++t) {
        ClipboardTest& test = clipboard.tests[static_cast<std::size_t>(t)];
        // The maximum and weight travel with the marks because transferFromClipboard compares them
        // with the tests of the target class.
        test.maxScore = record.tests[t].maxScore;
        test.weight = record.tests[t].weight;
        test.rawScore = record.rawScores(slot, t);
        test.percent = record.percentScores(slot, t);
        test.weighted = record.weightedScores(slot, t);
    }
    return ClipboardCopy::Copied;
}

std::string clipboardCopyText(ClipboardCopy outcome, const Clipboard& clipboard,
                              const std::string& name) {
    switch (outcome) {
        case ClipboardCopy::Copied:
            return "Moving " + name + " to clipboard...";
        case ClipboardCopy::Cleared:
            return "Clipboard is now cleared.";
        case ClipboardCopy::AlreadyFull:
            break;
    }
    return "Clipboard already full (" + clipboard.studentName + ")";
}

TransferOutcome transferFromClipboard(ClassRecord& record, Clipboard& clipboard) {
    if (!clipboard.occupied) return {false, {"Clipboard is empty."}};
    // A copy, since the clipboard may be cleared before the messages below use the name.
    const std::string name = clipboard.studentName;
    if (clipboard.fromClass == record.className)
        return {false, {name + " cannot be transferred to same class."}};
    if (record.offlineCount >= MAX_OFFLINE)
        return {false, {"Not enough room in offline area for a transfer."}};
    for (int s = 1; s <= record.onlineCount; ++s) {
        if (record.students[s].name == name) {
            // Finding the name in the class ends the transfer for good, so the clipboard is
            // emptied; the refusals for room, same class or unlike tests leave it filled.
            clearClipboard(clipboard);
            return {false, {"Student already exists online."}};
        }
    }
    for (int s = FIRST_OFFLINE_SLOT; s <= lastOfflineSlot(record); ++s) {
        if (record.students[s].name == name) {
            clearClipboard(clipboard);
            return {false, {"Student already exists offline."}};
        }
    }
    // The class may have more tests than the clipboard. A student with 3 tests fits a class of 5
    // if tests 1 to 3 have equal maxima and exactly equal weights, in the same order.
    bool matching = clipboard.testCount <= record.testCount;
    for (int t = 1; matching && t <= clipboard.testCount; ++t) {
        const ClipboardTest& test = clipboard.tests[static_cast<std::size_t>(t)];
        matching =
            record.tests[t].maxScore == test.maxScore && record.tests[t].weight == test.weight;
    }
    if (!matching)
        return {false,
                {"Cannot transfer " + name + " from " + clipboard.fromClass + ".",
                 "Number/order of tests, maximum scores, or weights do not match."}};

    ++record.offlineCount;
    const int slot = lastOfflineSlot(record);
    // Puts no-score values in the tests beyond clipboard.testCount, which the loop below does not
    // fill.
    clearStudentSlot(record, slot);
    StudentEntry& student = record.students[slot];
    student.name = name;
    student.category1 = clipboard.category1;
    student.category2 = clipboard.category2;
    // Average, letter grade and marks are taken over as they were, with no recalculation here; the
    // matched maxima and weights keep the percentages and contributions valid.
    student.average = clipboard.average;
    student.absences = clipboard.absences;
    student.unauthorisedAbsences = clipboard.unauthorisedAbsences;
    student.lates = clipboard.lates;
    record.letterGrades[slot] = clipboard.letterGrade;
    for (int t = 1; t <= clipboard.testCount; ++t) {
        const ClipboardTest& test = clipboard.tests[static_cast<std::size_t>(t)];
        record.rawScores(slot, t) = test.rawScore;
        record.percentScores(slot, t) = test.percent;
        record.weightedScores(slot, t) = test.weighted;
    }
    clearClipboard(clipboard);
    record.changesMade = true;
    return {true, {name + " was successfully moved.", "Clipboard is now empty."}};
}

}  // namespace svnx
