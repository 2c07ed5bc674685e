/*
 * Checks a student's running average after each test, the trend taken from it, and the carrying
 * over of old averages into a new class as a single test. The trend is the difference of two
 * entries in the c(0..n) series that the first test pins down. Forwarding turns each stored
 * average into a score out of 100 that carries the old total weight. The last test feeds such
 * scores back through the calculator and expects the same averages.
 */
#include "logic/marks/trends.h"

#include <gtest/gtest.h>

#include <vector>

#include "logic/classfile/setup_record.h"
#include "logic/marks/marks_calculator.h"
#include "logic/marks/recalculation.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::N;
using test_support::X;

// The series starts at c(0) = 0, and a test that adds nothing repeats the value before it. Scores
// 60, none, 90 at weights 20/30/50 give 60, 60 and then (12 + 45) / 0.7 = 81.4, so 81. The value
// stays 0 until a scored test has a weight or, in total-marks mode, a maximum.
TEST(CumulativeAverages, FollowTheAverageTestByTestInBothModes) {
    struct Case {
        const char* name;
        std::vector<test_support::TestColumn> tests;
        std::vector<float> row;
        std::vector<std::int16_t> expected;  // c(0..testCount)
    };
    const std::vector<Case> cases = {
        {"weighted 20/30/50, 60% * 90%",
         {{100, 20}, {100, 30}, {100, 50}},
         {60, N, 90},
         {0, 60, 60, 81}},
        {"excused holds like no score",
         {{100, 20}, {100, 30}, {100, 50}},
         {X, 60, X},
         {0, 0, 60, 60}},
        {"scored weight-0 test while nothing weighs yet",
         {{100, 0}, {100, 50}},
         {70, 40},
         {0, 0, 40}},
        {"weighted S / W * 100 in single: 59 where the average is 60",
         {{100, 1}, {100, 3}},
         {31, 69},
         {0, 31, 59}},
        {"total marks 8/10 then 5/10", {{10, 0}, {10, 0}}, {8, 5}, {0, 80, 65}},
        {"total marks in double: 27 where the average is 28", {{12, 0}}, {3.3f}, {0, 27}},
        {"total marks, test without maximum skipped", {{NO_VALUE, 0}, {10, 0}}, {4, 5}, {0, 0, 50}},
    };
    const SetupRecord setup;
    for (const Case& c : cases) {
        auto record = buildClass(c.tests, {c.row});
        deriveAllMarks(*record, setup);
        const CumulativeAverages averages =
            studentCumulativeAverages(*record, 1, record->testCount);
        // The series has one entry more than there are tests, because c(0) comes first; entries
        // after that are not compared.
        const std::vector<std::int16_t> got(averages.begin(),
                                            averages.begin() + record->testCount + 1);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(StudentTrend, DifferenceOverTheTrendPeriod) {
    const SetupRecord setup;
    auto weighted = buildClass({{100, 20}, {100, 30}, {100, 50}}, {{60, N, 90}});
    deriveAllMarks(*weighted, setup);
    // After the student come the last test and the period, so this is c(3) - c(1) = 81 - 60. In
    // the total-marks class below, 65 - 80 gives a falling trend of -15.
    EXPECT_EQ(studentTrend(*weighted, 1, 3, 2), 21);
    EXPECT_EQ(studentTrend(*weighted, 1, 3, 3), 81) << "back to c(0) = 0";

    auto byMarks = buildClass({{10, 0}, {10, 0}}, {{8, 5}});
    deriveAllMarks(*byMarks, setup);
    EXPECT_EQ(studentTrend(*byMarks, 1, 2, 1), -15);
}

class ForwardingTest : public ::testing::Test {
  protected:
    // An old class of three tests, cleared as a duplicated roster keeps it: the students with
    // their averages and grades, totalWeight and testCount; every test slot empty.
    static std::unique_ptr<ClassRecord> clearedRoster(const std::vector<std::int16_t>& online,
                                                      const std::vector<std::int16_t>& offline,
                                                      float totalWeight) {
        // Without columns the builder supplies just the student slots. The averages are then set
        // by hand, since there are no scores to derive them from.
        auto record = buildClass({}, test_support::ScoreRows(online.size()),
                                 test_support::ScoreRows(offline.size()));
        for (std::size_t i = 0; i < online.size(); ++i) record->students[i + 1].average = online[i];
        for (std::size_t i = 0; i < offline.size(); ++i) {
            record->students[FIRST_OFFLINE_SLOT + i].average = offline[i];
        }
        record->totalWeight = totalWeight;
        // Leftovers of the old tests: a class with a testCount of 0 forwards nothing, and
        // forwarding must replace both this count and the 250 marks.
        record->testCount = 3;
        record->totalMarks = 250;
        return record;
    }
};

TEST_F(ForwardingTest, AveragesBecomeTheSoFarTest) {
    auto record = clearedRoster({72, 85, NO_VALUE}, {64}, 60.0f);
    buildForwardedTest(*record, "CHEM-10", "95-03-14");

    EXPECT_EQ(record->testCount, 1);
    EXPECT_EQ(record->totalMarks, 100);
    EXPECT_EQ(record->totalWeight, 60.0f);
    const TestEntry& test = record->tests[1];
    EXPECT_EQ(test.name, "So.Far");
    EXPECT_EQ(test.description, "Student averages from CHEM-10");
    EXPECT_EQ(test.date, "95-03-14");
    EXPECT_EQ(test.maxScore, 100);
    EXPECT_EQ(test.weight, 60.0f);
    EXPECT_EQ(test.average, 79) << "(72 + 85) / 2 = 78.5; the offline 64 is left out";

    struct Row {
        int slot;
        float raw;
        std::int16_t percent;
        float weighted;
    };
    // The maximum is 100, so an average serves as raw score and percentage alike. The weighted
    // score uses the old total weight: 72 * 60 / 100 = 43.2. NO_VALUE becomes a missing score and
    // not a 0.
    const Row rows[] = {{1, 72.0f, 72, 43.2f},
                        {2, 85.0f, 85, 51.0f},
                        {3, NO_SCORE, NO_SCORE_PERCENT, -1.0f},
                        {FIRST_OFFLINE_SLOT, 64.0f, 64, 38.4f}};
    for (const Row& r : rows) {
        EXPECT_EQ(record->rawScores(r.slot, 1), r.raw) << "slot " << r.slot;
        EXPECT_EQ(record->percentScores(r.slot, 1), r.percent) << "slot " << r.slot;
        EXPECT_EQ(record->weightedScores(r.slot, 1), r.weighted) << "slot " << r.slot;
    }
    EXPECT_EQ(record->students[1].average, 72);
    EXPECT_EQ(record->students[3].average, NO_VALUE);
}

TEST_F(ForwardingTest, OneOnlineAverageGivesNoTestAverage) {
    auto record = clearedRoster({NO_VALUE, 90}, {70, 80}, 0.0f);
    buildForwardedTest(*record, "OLD", "95-03-14");
    // The lone online 90 is not taken as the test average, and the offline 70 and 80 do not make
    // up for it. With a total weight of 0, the 90 still contributes a real 0 and not the -1 of a
    // missing score.
    EXPECT_EQ(record->tests[1].average, NO_VALUE);
    EXPECT_EQ(record->tests[1].weight, 0.0f);
    EXPECT_EQ(record->weightedScores(2, 1), 0.0f);
}

TEST_F(ForwardingTest, AClassWithoutTestsForwardsNothing) {
    auto record = clearedRoster({72, 85}, {}, 0.0f);
    record->testCount = 0;
    record->totalMarks = 0;
    buildForwardedTest(*record, "OLD", "95-03-14");
    EXPECT_EQ(record->testCount, 0);
    EXPECT_EQ(record->tests[1].name, "");
    EXPECT_EQ(record->rawScores(1, 1), NO_SCORE);
}

TEST_F(ForwardingTest, CalculatorGivesBackEveryForwardedAverage) {
    // Forwarding keeps the students' averages as they were; recomputing them from the one
    // forwarded test must give the same values in either mode, for every possible average.
    const SetupRecord setup;
    // Weight 0 exercises total-marks mode. The others exercise weighted mode, where an average
    // multiplied by the weight and divided by it again has to round back to itself in single
    // precision.
    for (float weight : {0.0f, 0.1f, 33.3f, 60.0f, 66.6f, 99.9f, 100.0f}) {
        for (int first = 0; first <= 900; first += MAX_ONLINE) {
            std::vector<std::int16_t> averages;
            // A class holds at most MAX_ONLINE online students, so 0 to 900 is covered in batches;
            // the second condition ends the last batch at 900.
            for (int a = first; a < first + MAX_ONLINE && a <= 900; ++a) {
                averages.push_back(static_cast<std::int16_t>(a));
            }
            auto record = clearedRoster(averages, {}, weight);
            buildForwardedTest(*record, "OLD", "95-03-14");
            computeStudentAverages(*record, 1, record->onlineCount);
            for (int s = 1; s <= record->onlineCount; ++s) {
                ASSERT_EQ(record->students[s].average, averages[s - 1]) << "weight " << weight;
            }
        }
    }
}

}  // namespace
}  // namespace svnx
