/*
 * Each entry point runs the calculator's range operations over the student slots and tests that
 * one kind of change touches, so that every value is derived after the ones it is read from.
 * Students fall into two slot ranges, online and offline, so the work on a whole class is done
 * once for each. Everything is read from and written to the class record, and the total weight
 * held there decides whether averages go by weight or by total marks. The functions that store a
 * new weight or maximum therefore update the record first and recalculate afterwards.
 */
#include "logic/marks/recalculation.h"

#include "logic/marks/marks_calculator.h"

namespace svnx {

namespace {

int lastOnline(const ClassRecord& record) {
    return record.onlineCount;
}
// Without offline students this is the slot just before FIRST_OFFLINE_SLOT, which makes the range
// empty, and the calculator then does nothing.
int lastOffline(const ClassRecord& record) {
    return MAX_ONLINE + record.offlineCount;
}

// Averages and letter grades of one range of students.
void averagesAndGrades(ClassRecord& record, const SetupRecord& setup, int first, int last) {
    // Letter grades read the stored average, so in the other order students would be graded on
    // their old one.
    computeStudentAverages(record, first, last);
    computeLetterGrades(record, setup, first, last);
}

// Weighted contributions on a test, then averages and letter grades, of one range.
void weightedThroughGrades(ClassRecord& record, const SetupRecord& setup, int test, int first,
                           int last) {
    computeWeightedScores(record, test, first, last);
    averagesAndGrades(record, setup, first, last);
}

// Percentages and weighted contributions of every student slot in use, test by test.
void percentagesAndContributions(ClassRecord& record) {
    for (int t = 1; t <= record.testCount; ++t) {
        computePercentages(record, t, 1, lastOnline(record));
        computePercentages(record, t, FIRST_OFFLINE_SLOT, lastOffline(record));
        computeWeightedScores(record, t, 1, lastOnline(record));
        computeWeightedScores(record, t, FIRST_OFFLINE_SLOT, lastOffline(record));
    }
}

}  // namespace

void recalculateAll(ClassRecord& record, const SetupRecord& setup) {
    // The letter grades can come first because they depend on the stored averages, which nothing
    // below changes.
    computeLetterGrades(record, setup, 1, lastOnline(record));
    computeTotalMarks(record, 1, record.testCount);
    percentagesAndContributions(record);
}

// The total weight is taken as it stands and selects the averaging mode, so it must be set before
// this call.
void deriveAllMarks(ClassRecord& record, const SetupRecord& setup) {
    computeTotalMarks(record, 1, record.testCount);
    percentagesAndContributions(record);
    averagesAndGrades(record, setup, 1, lastOnline(record));
    averagesAndGrades(record, setup, FIRST_OFFLINE_SLOT, lastOffline(record));
    computeTestAverages(record, 1, record.testCount);
}

// The student may be in an online or an offline slot. The test's average is left stale, so a
// caller changing several students can refresh it once at the end.
void recalculateStudentOnTest(ClassRecord& record, const SetupRecord& setup, int student,
                              int test) {
    computePercentages(record, test, student, student);
    computeWeightedScores(record, test, student, student);
    averagesAndGrades(record, setup, student, student);
}

void recalculateAfterScoreChange(ClassRecord& record, const SetupRecord& setup, int student,
                                 int test) {
    recalculateStudentOnTest(record, setup, student, test);
    computeTestAverages(record, test, test);
}

// Every student is redone, even those without a score on this test, because a total weight moving
// to or from 0 switches the averaging mode for the whole class. Percentages, and so test averages,
// don't depend on weights.
void recalculateAfterWeightChange(ClassRecord& record, const SetupRecord& setup, int test) {
    weightedThroughGrades(record, setup, test, 1, lastOnline(record));
    weightedThroughGrades(record, setup, test, FIRST_OFFLINE_SLOT, lastOffline(record));
}

void changeTestWeight(ClassRecord& record, const SetupRecord& setup, int test, float newWeight) {
    if (test < 1 || test > MAX_TESTS) return;
    TestEntry& entry = record.tests[test];
    // The old weight is still needed here, so the total is updated before the entry is
    // overwritten: a total of 60 with a weight going from 20 to 25 becomes 65.
    record.totalWeight = totalWeightAfterChange(record.totalWeight, entry.weight, newWeight);
    entry.weight = newWeight;
    recalculateAfterWeightChange(record, setup, test);
}

void recalculateAfterMaxScoreChange(ClassRecord& record, const SetupRecord& setup, int test) {
    // Contributions are built from percentages, so these must be renewed first in each range.
    computePercentages(record, test, 1, lastOnline(record));
    weightedThroughGrades(record, setup, test, 1, lastOnline(record));
    computePercentages(record, test, FIRST_OFFLINE_SLOT, lastOffline(record));
    weightedThroughGrades(record, setup, test, FIRST_OFFLINE_SLOT, lastOffline(record));
    computeTestAverages(record, test, test);
}

void changeMaxScore(ClassRecord& record, const SetupRecord& setup, int test,
                    std::int16_t newMaxScore) {
    if (test < 1 || test > MAX_TESTS) return;
    TestEntry& entry = record.tests[test];
    // An old maximum below 1 was never part of the total, so nothing is taken off for it. With a
    // total of 250, changing 50 to 40 gives 240.
    if (entry.maxScore >= 1) record.totalMarks -= entry.maxScore;
    record.totalMarks += newMaxScore;
    entry.maxScore = newMaxScore;
    recalculateAfterMaxScoreChange(record, setup, test);
}

// The weight and maximum are read from the test's own slot, so once later tests have moved up this
// would subtract another test's values.
void removeTestFromTotals(ClassRecord& record, int test) {
    if (test < 1 || test > MAX_TESTS) return;
    const TestEntry& entry = record.tests[test];
    if (record.totalMarks > 0 && entry.maxScore > 0) record.totalMarks -= entry.maxScore;
    record.totalWeight = totalWeightAfterDelete(record.totalWeight, entry.weight);
}

// Expects testCount and the totals to be adjusted already, since averages run over tests
// 1..testCount in the mode the total weight selects. The remaining tests keep their percentages
// and contributions.
void recalculateAfterTestDeleted(ClassRecord& record, const SetupRecord& setup) {
    averagesAndGrades(record, setup, 1, lastOnline(record));
    averagesAndGrades(record, setup, FIRST_OFFLINE_SLOT, lastOffline(record));
}

// Test averages cover the online students, so losing one can shift each of them, while the other
// students' own marks stay valid.
void recalculateAfterStudentRemoved(ClassRecord& record) {
    computeTestAverages(record, 1, record.testCount);
}

void recalculateAfterStudentMovedOnline(ClassRecord& record, const SetupRecord& setup) {
    computeTestAverages(record, 1, record.testCount);
    computeLetterGrades(record, setup, 1, lastOnline(record));
}

}  // namespace svnx
