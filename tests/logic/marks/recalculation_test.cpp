/*
 * Checks which marks are refreshed after each kind of edit to a class and which stored ones stay
 * as they were. A test builds a record, usually derives everything once, applies an edit and then
 * compares averages, totals and letter grades. The record carries all the state: where a test
 * moves or empties slots itself, it must also set the counts before it calls the matching
 * recalculation.
 */
#include "logic/marks/recalculation.h"

#include <gtest/gtest.h>

#include "logic/classfile/setup_record.h"
#include "logic/marks/marks_calculator.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::N;
using test_support::X;

constexpr int OFFLINE_1 = FIRST_OFFLINE_SLOT;

class RecalculationTest : public ::testing::Test {
  protected:
    SetupRecord setup;  // default letter grades A 80, B 65, C 50, F 0
};

TEST_F(RecalculationTest, LastWeightToZeroSwitchesEveryStudentToTotalMarks) {
    // Student 1: 2/10, 15/20. Offline student: 10/10, 5/20.
    auto record = buildClass({{10, 40}, {20, 60}}, {{2, 15}}, {{10, 5}});
    deriveAllMarks(*record, setup);
    EXPECT_EQ(record->students[1].average, 53);          // 8 + 45
    EXPECT_EQ(record->students[OFFLINE_1].average, 55);  // 40 + 15
    EXPECT_EQ(record->letterGrades[1], "C");

    // With test 2 at weight 0, student 1 is left with 8 / 0.4 = 20. Once test 1 loses its weight
    // too, there is no weight to divide by and the class changes to total marks, so the averages
    // of all students must be redone.
    changeTestWeight(*record, setup, 2, 0.0f);
    EXPECT_EQ(record->totalWeight, 40.0f);
    EXPECT_EQ(record->students[1].average, 20) << "still weighted: only test 1 carries weight";
    EXPECT_EQ(record->letterGrades[1], "F");

    changeTestWeight(*record, setup, 1, 0.0f);
    EXPECT_EQ(record->totalWeight, 0.0f);
    EXPECT_EQ(record->students[1].average, 57) << "17 of 30 marks";
    EXPECT_EQ(record->students[OFFLINE_1].average, 50) << "15 of 30 marks, offline too";
    EXPECT_EQ(record->letterGrades[1], "C");
    EXPECT_EQ(record->letterGrades[OFFLINE_1], "C");

    changeTestWeight(*record, setup, 2, 100.0f);
    EXPECT_EQ(record->students[1].average, 75) << "back to weighted with the first weight";
}

TEST_F(RecalculationTest, ScoreChangeRecomputesThatStudentAndThatTestOnly) {
    auto record = buildClass({{10, 50}, {10, 50}}, {{5, 5}, {7, 7}});
    deriveAllMarks(*record, setup);
    record->rawScores(1, 2) = 25.0f;  // above the maximum
    record->rawScores(2, 1) = 10.0f;  // changed behind the calculator's back: left alone
    // Student 2's new raw score of 10 would give 100% and lift the average of test 1 from 60 to
    // 75. Finding 70% and 60 afterwards shows that the work stays within row 1 and column 2.
    recalculateAfterScoreChange(*record, setup, 1, 2);

    EXPECT_EQ(record->percentScores(1, 2), 250);
    EXPECT_EQ(record->weightedScores(1, 2), 125.0f);
    EXPECT_EQ(record->students[1].average, 150);
    EXPECT_EQ(record->letterGrades[1], "A") << "above 100 is the highest grade";
    EXPECT_EQ(record->tests[2].average, 160);  // (250 + 70) / 2
    EXPECT_EQ(record->percentScores(2, 1), 70);
    EXPECT_EQ(record->tests[1].average, 60);
}

TEST_F(RecalculationTest, MaxScoreChangeKeepsRunningTotalMarksAndRecomputesTheColumn) {
    auto record = buildClass({{10, 0}, {NO_VALUE, 0}}, {{5, 4}, {8, N}}, {{9, 2}});
    deriveAllMarks(*record, setup);
    EXPECT_EQ(record->totalMarks, 10);
    EXPECT_EQ(record->students[1].average, 50) << "scores on a test without maximum do not count";

    changeMaxScore(*record, setup, 2, 8);  // no old maximum to take off
    EXPECT_EQ(record->totalMarks, 18);
    EXPECT_EQ(record->percentScores(1, 2), 50);
    EXPECT_EQ(record->percentScores(OFFLINE_1, 2), 25);
    EXPECT_EQ(record->students[1].average, 50);          // 9 of 18
    EXPECT_EQ(record->students[OFFLINE_1].average, 61);  // 11 of 18
    EXPECT_EQ(record->tests[2].average, 50) << "offline students stay out of the test average";

    // The old maximum comes off the running total as the new one goes on: 18 - 10 + 20 = 28.
    // Student 2 now has 8 of 20, or 40%, and the average of 25% and 40% is 32.5, which rounds up
    // to 33.
    changeMaxScore(*record, setup, 1, 20);
    EXPECT_EQ(record->totalMarks, 28);
    EXPECT_EQ(record->students[2].average, 40);
    EXPECT_EQ(record->tests[1].average, 33);  // 25% and 40%
}

TEST_F(RecalculationTest, DeletingATestTakesItOffBothTotalsAndRecomputesEveryone) {
    auto record = buildClass({{10, 33.3f}, {10, 33.3f}, {20, 33.4f}}, {{10, 5, 0}}, {{N, 5, 20}});
    record->totalWeight = 100.0f;
    deriveAllMarks(*record, setup);
    EXPECT_EQ(record->students[1].average, 50);

    // Must run before slot 3 is emptied: it gets only the test number and needs the weight and
    // maximum still stored there. The totals become 100 - 33.4 = 66.6 and 40 - 20 = 20.
    removeTestFromTotals(*record, 3);
    // The Edit screens then empty the last slot and lower the test count.
    record->tests[3] = TestEntry{};
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        record->rawScores(s, 3) = NO_SCORE;
        record->percentScores(s, 3) = NO_SCORE_PERCENT;
        record->weightedScores(s, 3) = -1.0f;
    }
    record->testCount = 2;
    // Student 1 had 33.3 + 16.65 + 0 = 49.95 over a weight of 100, rounded to 50. Without the zero
    // on test 3 it is 49.95 / 0.666 = 75.
    recalculateAfterTestDeleted(*record, setup);

    EXPECT_EQ(record->totalWeight, 66.6f);
    EXPECT_EQ(record->totalMarks, 20);
    EXPECT_EQ(record->students[1].average, 75);
    EXPECT_EQ(record->students[OFFLINE_1].average, 50);
}

TEST_F(RecalculationTest, MovingStudentsChangesTestAveragesAndOnlineGrades) {
    auto record = buildClass({{10, 100}}, {{6}, {8}}, {{10}});
    deriveAllMarks(*record, setup);
    EXPECT_EQ(record->tests[1].average, 70);

    // The offline student moves online into slot 3 with its row and stored average.
    record->students[3] = record->students[OFFLINE_1];
    record->rawScores(3, 1) = 10.0f;
    record->percentScores(3, 1) = 100;
    record->weightedScores(3, 1) = 100.0f;
    record->letterGrades[3].clear();
    record->onlineCount = 3;
    record->offlineCount = 0;
    // Adding 100 to the online 60 and 80 moves the test average from 70 to 80. The grade cleared
    // above is filled in from the stored average that moved with the student.
    recalculateAfterStudentMovedOnline(*record, setup);
    EXPECT_EQ(record->tests[1].average, 80);
    EXPECT_EQ(record->letterGrades[3], "A");

    // Student 1 is removed: the others move up.
    record->students[1] = record->students[2];
    record->students[2] = record->students[3];
    record->percentScores(1, 1) = 80;
    record->percentScores(2, 1) = 100;
    record->onlineCount = 2;
    // Slot 3 still holds 100%, so getting 90 and not 93 depends on onlineCount having been lowered
    // first.
    recalculateAfterStudentRemoved(*record);
    EXPECT_EQ(record->tests[1].average, 90);
}

TEST_F(RecalculationTest, OpeningDerivesPerTestMarksButKeepsStoredAverages) {
    auto record = buildClass({{10, 30}, {10, 70}, {NO_VALUE, 0}}, {{8, 9, N}}, {{X, 4, N}});
    // The scores would give 24 + 63 = 87, an A, so 64 and its C can only come from the stored
    // value. The total marks are different: set to 0 below, they are summed again to 10 + 10 = 20.
    record->students[1].average = 64;  // stored values, whatever the scores say
    record->tests[1].average = 12;
    record->students[OFFLINE_1].average = 90;
    record->totalMarks = 0;
    recalculateAll(*record, setup);

    EXPECT_EQ(record->totalMarks, 20);
    EXPECT_EQ(record->percentScores(1, 2), 90);
    EXPECT_EQ(record->weightedScores(1, 2), 63.0f);
    EXPECT_EQ(record->percentScores(OFFLINE_1, 1), EXCUSED_PERCENT);
    EXPECT_EQ(record->weightedScores(OFFLINE_1, 2), 28.0f);
    EXPECT_EQ(record->students[1].average, 64);
    EXPECT_EQ(record->tests[1].average, 12);
    EXPECT_EQ(record->letterGrades[1], "C") << "the grade of the stored average";
    EXPECT_EQ(record->letterGrades[OFFLINE_1], "") << "offline grades wait until moved online";
}

}  // namespace
}  // namespace svnx
