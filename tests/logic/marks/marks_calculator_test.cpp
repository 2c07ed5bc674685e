/*
 * Checks the marks arithmetic from a single percentage up to student averages, test averages and
 * class totals. Values flow one way: raw scores and maxima give percentages, percentages and
 * weights give weighted scores, and the averages come last, so the tests run the range operations
 * in that order. Results land in the ClassRecord that buildClass returns, where students and tests
 * count from 1. Floats are compared exactly, because the tables pin down where rounding happens
 * and in which precision.
 */
#include "logic/marks/marks_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::N;
using test_support::X;

// Halves go up, so 1 of 8 gives 12.5 and then 13. No score and excused stay two distinct results,
// and a percentage too large for 16 bits stops at 32767.
TEST(Percentage, RoundsRawScoreOverMaximumInSinglePrecision) {
    struct Case {
        float raw;
        std::int16_t max;
        std::int16_t expected;
        const char* why;
    };
    const Case cases[] = {
        {7.5f, 10, 75, "plain"},
        {2.0f, 3, 67, "66.67 rounds up"},
        {1.0f, 8, 13, "12.5: halves round up"},
        {0.0f, 10, 0, "zero is a score"},
        {25.0f, 10, 250, "above the maximum"},
        {90.0f, 10, 900, "nine times the maximum"},
        {0.7f, 4, 18, "0.7f/4*100 is 17.5 once every step is rounded to float"},
        {3.3f, 12, 28, "27.5 in float, 27.4999 in double"},
        {N, 10, NO_SCORE_PERCENT, "no score"},
        {X, 10, EXCUSED_PERCENT, "excused"},
        {5.0f, NO_VALUE, NO_SCORE_PERCENT, "a test without a maximum has no percentages"},
        {400.0f, 1, 32767, "40000 % does not fit 16 bits: the largest percentage, never wrapped"},
        {1e30f, 10, 32767, "far beyond any whole number: the largest percentage"},
        {3e38f, 1, 32767, "infinite once multiplied by 100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentageOf(c.raw, c.max), c.expected)
            << c.raw << " of " << c.max << ": " << c.why;
    }
}

// The weight is applied to the whole-number percentage: 72% at weight 60 is 72 * 60 / 100 = 43.2.
// Both special percentages give -1, which keeps a missing score apart from a real contribution of
// 0, as with 75% at weight 0.
TEST(WeightedContribution, IsRoundedPercentTimesWeightOverHundred) {
    struct Case {
        std::int16_t percent;
        float weight;
        float expected;
    };
    const Case cases[] = {
        {80, 30.0f, 24.0f},
        {90, 70.0f, 63.0f},
        {13, 100.0f, 13.0f},
        {72, 60.0f, 43.2f},
        {85, 60.0f, 51.0f},
        {75, 0.0f, 0.0f},
        {250, 10.0f, 25.0f},
        {NO_SCORE_PERCENT, 50.0f, -1.0f},
        {EXCUSED_PERCENT, 50.0f, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weightedContributionOf(c.percent, c.weight), c.expected)
            << c.percent << "% at weight " << c.weight;
    }
}

// Derives one student's marks with the range operations in the order the Edit screens use.
std::int16_t averageOfOnlyStudent(const std::vector<test_support::TestColumn>& tests,
                                  const std::vector<float>& row) {
    auto record = buildClass(tests, {row});
    // Weighted scores are worked out from the stored percentages, so a test's percentages must be
    // computed first. The averages wait until after the loop because they combine the whole row.
    for (int t = 1; t <= record->testCount; ++t) {
        computePercentages(*record, t, 1, 1);
        computeWeightedScores(*record, t, 1, 1);
    }
    computeStudentAverages(*record, 1, 1);
    return record->students[1].average;
}

// Weighted mode divides the contributions by the weight of the scored tests only: 80% at weight 30
// gives 24, and 24 / 0.3 is 80 when the other test is excused. Total-marks mode divides raw scores
// by the maxima of the scored tests, so 22 of 30 stays 73 beside an unscored third test. With
// nothing to divide by, the result is NO_VALUE and not 0.
TEST(StudentAverage, WeightedAndTotalMarksModes) {
    struct Case {
        const char* name;
        std::vector<test_support::TestColumn> tests;
        std::vector<float> row;
        std::int16_t expected;
    };
    const std::vector<Case> cases = {
        // Weighted mode: the total weight is above 0.
        {"weights 30/70, 80% and 90%", {{10, 30}, {10, 70}}, {8, 9}, 87},
        {"second test excused: 24 / 0.3", {{10, 30}, {10, 70}}, {8, X}, 80},
        {"second test without score", {{10, 30}, {10, 70}}, {8, N}, 80},
        {"uses the rounded percentage, 13 not 12.5", {{8, 100}}, {1}, 13},
        {"scores only on weight-0 tests", {{10, 0}, {10, 50}}, {7, N}, NO_VALUE},
        {"weight-0 test counts but adds nothing", {{10, 0}, {10, 50}}, {2, 7}, 70},
        {"no scores at all", {{10, 30}, {10, 70}}, {N, X}, NO_VALUE},
        {"single precision: 68.5 computes below the half", {{100, 1}, {100, 3}}, {13, 87}, 68},
        {"single precision: S / (W / 100)", {{100, 1}, {100, 3}}, {31, 69}, 60},
        {"250% as the only score", {{10, 40}}, {25}, 250},
        // Total-marks mode: every weight is 0.
        {"7 of 10 and 15 of 20", {{10, 0}, {20, 0}}, {7, 15}, 73},
        {"a third test without score", {{10, 0}, {20, 0}, {10, 0}}, {7, 15, N}, 73},
        {"a third test excused", {{10, 0}, {20, 0}, {10, 0}}, {7, 15, X}, 73},
        {"25 of 10", {{10, 0}}, {25}, 250},
        {"zero is a score", {{10, 0}}, {0}, 0},
        {"no scores", {{10, 0}, {20, 0}}, {N, X}, NO_VALUE},
        {"ratio in single, rest in double: 17 while the percentage is 18", {{4, 0}}, {0.7f}, 17},
        {"ratio rounded to single before the double steps", {{12, 0}}, {3.3f}, 28},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(averageOfOnlyStudent(c.tests, c.row), c.expected) << c.name;
    }
}

TEST(StudentAverage, OnlyTestsUpToTheTestCountAreRead) {
    auto record = buildClass({{10, 50}, {10, 50}}, {{5, 10}});
    computePercentages(*record, 1, 1, 1);
    computePercentages(*record, 2, 1, 1);
    computeWeightedScores(*record, 1, 1, 1);
    computeWeightedScores(*record, 2, 1, 1);
    // Test 2 keeps its stored weighted score of 50 while the count drops to 1, so the leftover
    // column must be skipped: 25 / 0.5 = 50. Taking in both tests gives (25 + 50) / 1 = 75, which
    // the call with last test 2 returns.
    record->testCount = 1;
    computeStudentAverages(*record, 1, 1);
    EXPECT_EQ(record->students[1].average, 50);
    EXPECT_EQ(studentAverageOf(*record, 1, 2), 75) << "an explicit last test is honoured";
}

class TestAverageTest : public ::testing::Test {
  protected:
    // Percentages only matter to test averages.
    static void derivePercentages(ClassRecord& record) {
        for (int t = 1; t <= record.testCount; ++t) {
            // Offline students follow the MAX_ONLINE online slots, so this range covers both
            // groups. The offline percentages must exist to show that the averages leave them out.
            computePercentages(record, t, 1, MAX_ONLINE + record.offlineCount);
        }
        computeTestAverages(record, 1, record.testCount);
    }
};

TEST_F(TestAverageTest, CountsOnlineStudentsWithAPercentageOnly) {
    // Test 1: online 80, 90, excused, no score; offline 0 (left out) -> 85.
    // Test 2: only the offline student has a score -> no average.
    // Test 3: 67 and 68 -> 67.5 rounds up.
    auto record = buildClass({{10, 0}, {10, 0}, {100, 0}},
                             {{8, N, 67}, {9, N, 68}, {X, X, N}, {N, N, N}}, {{0, 10, 0}});
    derivePercentages(*record);
    EXPECT_EQ(record->tests[1].average, 85);
    EXPECT_EQ(record->tests[2].average, NO_VALUE);
    EXPECT_EQ(record->tests[3].average, 68);
}

TEST_F(TestAverageTest, NinetyStudentsFarAboveTheMaximumDoNotOverflow) {
    // 90 x 900% is 81000, beyond a 16-bit sum.
    auto record = buildClass({{10, 0}}, test_support::ScoreRows(MAX_ONLINE, {90.0f}));
    // A sum wrapped to 16 bits would be 15464 and the average 172, so 900 is reached only with a
    // wider sum.
    derivePercentages(*record);
    EXPECT_EQ(record->tests[1].average, 900);
}

TEST(TotalMarks, SumsMaximaAboveZeroOverTheRange) {
    auto record = buildClass({{10, 0}, {NO_VALUE, 0}, {20, 0}, {5, 0}}, {});
    computeTotalMarks(*record, 1, 4);
    EXPECT_EQ(record->totalMarks, 35);
    // The call replaces the total with the sum of its own range, so 35 becomes 20 and not 55. The
    // test with NO_VALUE as its maximum adds nothing.
    computeTotalMarks(*record, 2, 3);
    EXPECT_EQ(record->totalMarks, 20);
    computeTotalMarks(*record, 3, 2);
    EXPECT_EQ(record->totalMarks, 20) << "an empty range changes nothing";
}

TEST(RangeOperations, TouchOnlyTheirInclusiveRange) {
    auto record = buildClass({{10, 100}}, {{5}, {6}, {7}, {8}});
    // The arguments are the test, then the first and last student. Students 1 and 4 have raw
    // scores worth 50% and 80%, so their unchanged NO_SCORE_PERCENT shows that they were not
    // visited.
    computePercentages(*record, 1, 2, 3);
    computePercentages(*record, 1, 4, 3);  // empty
    EXPECT_EQ(record->percentScores(1, 1), NO_SCORE_PERCENT);
    EXPECT_EQ(record->percentScores(2, 1), 60);
    EXPECT_EQ(record->percentScores(3, 1), 70);
    EXPECT_EQ(record->percentScores(4, 1), NO_SCORE_PERCENT);
}

TEST(TotalWeight, RunningTotalIsRoundedToOneDecimalAfterEveryChange) {
    float total = 0.0f;
    // The arguments are the running total, the test's old weight and its new weight.
    total = totalWeightAfterChange(total, 0.0f, 33.3f);
    total = totalWeightAfterChange(total, 0.0f, 33.3f);
    total = totalWeightAfterChange(total, 0.0f, 33.4f);
    EXPECT_EQ(total, 100.0f);
    EXPECT_EQ(totalWeightAfterDelete(total, 33.4f), 66.6f);

    // Ten tenths make exactly 1 only because each step is rounded.
    float tenths = 0.0f;
    for (int i = 0; i < 10; ++i) tenths = totalWeightAfterChange(tenths, 0.0f, 0.1f);
    EXPECT_EQ(tenths, 1.0f);

    EXPECT_EQ(totalWeightAfterChange(50.0f, 20.0f, 35.5f), 65.5f);
    EXPECT_EQ(totalWeightAfterDelete(10.0f, 10.05f), 0.0f) << "never below 0";
    // 12.25 is exact in binary, so this tests a true half.
    EXPECT_EQ(roundTotalWeight(12.25f), 12.3f) << "halves round up";
}

}  // namespace
}  // namespace svnx
