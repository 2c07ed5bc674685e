#include "logic/stats/class_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::N;
using test_support::X;

// --- The list statistics -----------------------------------------------------------------

struct ListCase {
    const char* name;
    std::vector<std::int16_t> values;
    int passMark;
    // Average and failing: average, failing count, failing tenths; all -1 for none.
    int average, failingCount, failingTenths;
    // Median and range: median tenths, range, smallest; all -1 for none.
    int medianTenths, range, smallest;
    int sdMean, sdTenths;  // standard deviation about sdMean; -1 for none
};

TEST(ListStatistics, MatchHandWorkedValues) {
    const std::vector<ListCase> cases = {
        // 300 / 4 = 75; 60 fails; SD sqrt((225 + 25 + 25 + 225) / 4) = 11.18.
        {"60 70 80 90, pass 65", {60, 70, 80, 90}, 65, 75, 1, 250, 750, 30, 60, 75, 112},
        // 143 / 2 = 71.5 rounds up; median keeps the half; SD sqrt(1 / 2) = .707 about 72.
        {"71 and 72", {71, 72}, 50, 72, 0, 0, 715, 1, 71, 72, 7},
        // About the rounded mean 67, not 66.67: sqrt((289 + 289 + 1089) / 3) = 23.57.
        {"50 50 100 about 67", {50, 50, 100}, 50, 67, 0, 0, 500, 50, 50, 67, 236},
        {"no score and excused skipped", {-1, 80, -2, 40}, 50, 60, 1, 500, 600, 40, 40, 60, 200},
        // Thirds: 1 of 3 failing is 33.33%.
        {"a third failing", {40, 60, 70}, 50, 57, 1, 333, 600, 30, 40, 57, 125},
        // 1 of 16 is 6.25%: 62.5 tenths rounds up to 63. The deviation sqrt(1 / 16) = .25 is
        // 2.5 tenths exactly and rounds up to .3.
        {"halves round up",
         {49, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
         50,
         50,
         1,
         63,
         500,
         1,
         49,
         50,
         3},
        {"the pass mark itself passes", {50, 50}, 50, 50, 0, 0, 500, 0, 50, 50, 0},
        {"one value", {83}, 50, 83, 0, 0, 830, 0, 83, 83, 0},
        // Sum 0: no class average, yet the values have a median and a range.
        {"all zero", {0, 0, 0}, 50, -1, -1, -1, 0, 0, 0, 0, 0},
        {"no values", {}, 50, -1, -1, -1, -1, -1, -1, 50, -1},
        {"only no score and excused", {-1, -2, -1}, 50, -1, -1, -1, -1, -1, -1, 50, -1},
        // Far above 100: 2630 / 3 = 876.67; sqrt((529 + 729 + 9) / 3) = 20.55 about 877.
        {"far above 100", {900, 850, 880}, 50, 877, 0, 0, 8800, 50, 850, 877, 206},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto af = averageAndFailing(c.values, c.passMark);
        EXPECT_EQ(af ? af->average : -1, c.average);
        EXPECT_EQ(af ? af->failingCount : -1, c.failingCount);
        EXPECT_EQ(af ? af->failingTenths : -1, c.failingTenths);
        const auto mr = medianAndRange(c.values, c.passMark);
        EXPECT_EQ(mr ? mr->medianTenths : -1, c.medianTenths);
        EXPECT_EQ(mr ? mr->range : -1, c.range);
        EXPECT_EQ(mr ? mr->smallest() : -1, c.smallest);
        EXPECT_EQ(mr ? mr->largest() : -1, c.smallest < 0 ? -1 : c.smallest + c.range);
        const auto sd = standardDeviationTenths(c.values, c.sdMean);
        EXPECT_EQ(sd ? *sd : -1, c.sdTenths);
    }
}

TEST(ListStatistics, WorkListHoldsTheValuesSortedAndCountsFailingOnIt) {
    const std::vector<std::int16_t> values = {70, -1, 30, 90, -2, 30, 55};
    const auto mr = medianAndRange(values, 55);
    ASSERT_TRUE(mr);
    EXPECT_EQ(mr->sorted, (std::vector<std::int16_t>{30, 30, 55, 70, 90}));
    EXPECT_EQ(mr->failingCount, 2);
    EXPECT_EQ(mr->medianTenths, 550);
}

TEST(ListStatistics, NinetyValuesBeyondSixteenBits) {
    const std::vector<std::int16_t> identical(MAX_ONLINE, 900);
    const auto af = averageAndFailing(identical, 50);
    ASSERT_TRUE(af);
    EXPECT_EQ(af->average, 900);  // the sum, 81000, does not fit 16 bits
    EXPECT_EQ(standardDeviationTenths(identical, 900), 0);
    EXPECT_EQ(medianAndRange(identical, 50)->range, 0);
}

// --- The test correlation coefficient -----------------------------------------------------

// Pearson's r from its definition over centred values, in double, rounded to thousandths:
// an independent working of the coefficient.
int pearsonThousandths(const std::vector<double>& x, const std::vector<double>& y) {
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / static_cast<double>(x.size());
        my += y[i] / static_cast<double>(y.size());
    }
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return static_cast<int>(std::floor(sxy / std::sqrt(sxx * syy) * 1000 + 0.5));
}

// Four tests of weight 25 out of 100: a student's average over the first three is the rounded
// mean of the three percentages.
std::unique_ptr<ClassRecord> correlationClass(const test_support::ScoreRows& rows) {
    auto record = buildClass({{100, 25}, {100, 25}, {100, 25}, {100, 25}}, rows);
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

const test_support::ScoreRows CORRELATION_ROWS = {
    {60, 70, 80, 65},  // earlier average 70
    {90, 90, 90, 95},  // 90
    {50, 40, 60, 40},  // 50
    {80, 70, 75, 80},  // 75
    {30, 40, 50, X},   // 40, excused on test 4
};

TEST(TestCorrelation, AgreesWithAnIndependentWorking) {
    auto record = correlationClass(CORRELATION_ROWS);
    const auto r = testCorrelationThousandths(*record, 4, testPercentages(*record, 4));
    ASSERT_TRUE(r);
    // The excused student is left out: four pairs (test 4, earlier average).
    EXPECT_EQ(*r, pearsonThousandths({65, 95, 40, 80}, {70, 90, 50, 75}));
    EXPECT_NE(*r, pearsonThousandths({65, 95, 40, 80, 0}, {70, 90, 50, 75, 40}));

    // The list passed in is what counts (the graphs pass adjusted percentages).
    StudentPercents reversed = testPercentages(*record, 4);
    std::swap(reversed[1], reversed[3]);
    EXPECT_EQ(testCorrelationThousandths(*record, 4, reversed),
              pearsonThousandths({40, 95, 65, 80}, {70, 90, 50, 75}));
}

TEST(TestCorrelation, ExistsOnlyWhereDefined) {
    struct Case {
        const char* name;
        test_support::ScoreRows rows;
        const char* firstTestName;
        int test;
        std::optional<int> expected;
    };
    const test_support::ScoreRows straight = {{60, 60, 60, 60}, {70, 70, 70, 70}, {90, 90, 90, 90}};
    const test_support::ScoreRows opposite = {{60, 60, 60, 90}, {70, 70, 70, 80}, {90, 90, 90, 60}};
    const std::vector<Case> cases = {
        {"test 1 never", straight, "So.Far", 1, std::nullopt},
        {"test 2 after an ordinary test 1", straight, "T1", 2, std::nullopt},
        {"test 3 after an ordinary test 1", straight, "T1", 3, std::nullopt},
        {"test 2 after So.Far", straight, "So.Far", 2, 1000},
        {"test 3 after So.Far", straight, "So.Far", 3, 1000},
        {"test 4 after an ordinary test 1", straight, "T1", 4, 1000},
        {"falling", opposite, "T1", 4, -1000},
        {"a student without an earlier average",
         {{N, N, N, 60}, {70, 70, 70, 70}, {90, 90, 90, 90}},
         "T1",
         4,
         std::nullopt},
        {"test average 0", {{60, 60, 60, 0}, {70, 70, 70, 0}}, "T1", 4, std::nullopt},
        {"nobody scored on the test", {{60, 60, 60, X}, {70, 70, 70, N}}, "T1", 4, std::nullopt},
        {"one student", {{60, 60, 60, 60}}, "T1", 4, std::nullopt},
        {"identical earlier averages", {{70, 70, 70, 60}, {70, 70, 70, 90}}, "T1", 4, std::nullopt},
        {"identical marks on the test",
         {{60, 60, 60, 80}, {90, 90, 90, 80}},
         "T1",
         4,
         std::nullopt},
        {"beyond the recorded tests", straight, "T1", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = correlationClass(c.rows);
        record->tests[1].name = c.firstTestName;
        EXPECT_EQ(testCorrelationThousandths(*record, c.test, testPercentages(*record, c.test)),
                  c.expected);
    }
}

TEST(TestCorrelation, LeavesTheStudentAveragesAsTheyWere) {
    auto record = correlationClass(CORRELATION_ROWS);
    std::vector<std::int16_t> before;
    for (const StudentEntry& s : record->students) before.push_back(s.average);
    averageCorrelationThousandths(*record, nullptr);
    std::vector<std::int16_t> after;
    for (const StudentEntry& s : record->students) after.push_back(s.average);
    EXPECT_EQ(after, before);
}

TEST(AverageCorrelation, MeansTheCoefficientsThatExist) {
    // After "So.Far" tests 2 to 4 all have one: 1 on test 2, about .8 and -.8 on the others.
    auto record = correlationClass({{60, 60, 70, 65}, {70, 70, 60, 95}, {90, 90, 95, 40}});
    record->tests[1].name = "So.Far";
    std::int64_t sum = 0, count = 0;
    for (int t = 1; t <= 4; ++t) {
        if (auto r = testCorrelationThousandths(*record, t, testPercentages(*record, t))) {
            sum += *r;
            ++count;
        }
    }
    ASSERT_EQ(count, 3);
    ASSERT_GT(sum, 0);
    const int expected = static_cast<int>(std::floor(static_cast<double>(sum) / 3 + 0.5));
    EXPECT_EQ(averageCorrelationThousandths(*record, nullptr), expected);
}

TEST(AverageCorrelation, NothingWhenTheSumIsNotAboveZeroOrNoneExists) {
    auto falling = correlationClass({{60, 60, 60, 90}, {70, 70, 70, 80}, {90, 90, 90, 60}});
    EXPECT_EQ(averageCorrelationThousandths(*falling, nullptr), std::nullopt);
    auto none = correlationClass({{60, 60, 60, 60}});
    EXPECT_EQ(averageCorrelationThousandths(*none, nullptr), std::nullopt);
    auto empty = buildClass({}, {});
    EXPECT_EQ(averageCorrelationThousandths(*empty, nullptr), std::nullopt);
}

TEST(AverageCorrelation, StopsAtOnceWhenAbandoned) {
    auto record = correlationClass({{60, 60, 60, 60}, {70, 70, 70, 70}, {90, 90, 90, 90}});
    std::vector<int> asked;
    const auto r = averageCorrelationThousandths(*record, [&](int test) {
        asked.push_back(test);
        return test == 4;  // a key arrives before the one test with a coefficient
    });
    EXPECT_EQ(r, std::nullopt);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(averageCorrelationThousandths(*record, [](int) { return false; }), 1000);
}

// --- Trend, no scores, attendance ---------------------------------------------------------

TEST(ClassTrend, DifferenceOfCumulativeClassAverages) {
    struct Case {
        const char* name;
        std::vector<test_support::TestColumn> tests;
        std::vector<std::int16_t> averages;
        int period;
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        // c(1) = 60; c(4) = (6 + 14 + 24 + 36) / 100 = 80.
        {"weighted, 4 tests, period 3",
         {{100, 10}, {100, 20}, {100, 30}, {100, 40}},
         {60, 70, 80, 90},
         3,
         20},
        {"3 tests, period 3", {{100, 10}, {100, 20}, {100, 30}}, {60, 70, 80}, 3, std::nullopt},
        // c(1) = 50; c(4) = (5 + 6 + 7 + 16) / 50 = 68.
        {"total marks", {{10, 0}, {10, 0}, {10, 0}, {20, 0}}, {50, 60, 70, 80}, 3, 18},
        // c(2) = 90; a test without an average holds it: c(3) = 90; c(4) = (9 + 9 + 5) / 30
        // = 76.67, so 77.
        {"a test without an average holds",
         {{100, 10}, {100, 10}, {100, 10}, {100, 10}},
         {90, 90, -1, 50},
         2,
         -13},
        // c(1) = 80; c(2) = (8 + 5) / 20 = 65.
        {"period 1", {{10, 0}, {10, 0}}, {80, 50}, 1, -15},
        // The first test weighs nothing: c(1) does not exist.
        {"nothing weighed yet at the start", {{100, 0}, {100, 20}}, {60, 70}, 1, std::nullopt},
        {"period 0", {{10, 0}, {10, 0}}, {80, 50}, 0, std::nullopt},
        {"no tests", {}, {}, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = buildClass(c.tests, {});
        for (std::size_t i = 0; i < c.averages.size(); ++i)
            record->tests[i + 1].average = c.averages[i];
        EXPECT_EQ(classTrend(*record, c.period), c.expected);
    }
}

TEST(NoScoreCounts, OverTheOnlineStudentsOnly) {
    auto record = buildClass({{10, 0}, {10, 0}, {10, 0}, {10, 0}},
                             {{N, 5, 5, 5}, {5, X, 5, N}, {5, 5, 5, 5}}, {{N, N, X, X}});
    const NoScoreCounts counts = noScoreCounts(*record);
    EXPECT_EQ(counts.noScores, 2);
    EXPECT_EQ(counts.excused, 1);
    EXPECT_EQ(counts.percent, 17);  // 2 of 12 = 16.67%
    EXPECT_EQ(noScoreCounts(*buildClass({}, {{}, {}})).percent, 0);
    EXPECT_EQ(noScoreCounts(*buildClass({{10, 0}}, {})).percent, 0);
}

TEST(UnauthorisedShare, ShownOnlyWithinTheAbsences) {
    EXPECT_EQ(unauthorisedShareTenths({8, 3, 0}), 375);
    EXPECT_EQ(unauthorisedShareTenths({8, 8, 0}), 1000);
    EXPECT_EQ(unauthorisedShareTenths({3, 1, 0}), 333);
    EXPECT_EQ(unauthorisedShareTenths({3, 4, 0}), std::nullopt);
    EXPECT_EQ(unauthorisedShareTenths({0, 0, 5}), std::nullopt);
}

TEST(ClassStatistics, AveragesOfZeroDeviateFromTheMissingMeanAndNoTestsNoMedian) {
    SetupRecord setup;
    auto zeros = buildClass({{10, 100}}, {{0}, {0}});
    deriveAllMarks(*zeros, setup);
    const ClassStatistics z = classStatistics(*zeros, setup);
    EXPECT_FALSE(z.average);
    // The deviation is taken about the class average as it is held, -1 when there is none:
    // sqrt((1 + 1) / 2) = 1, the same as the list statistic gives for these averages.
    EXPECT_EQ(z.standardDeviationTenths, 10);
    const std::vector<std::int16_t> averages = {0, 0};
    EXPECT_EQ(z.standardDeviationTenths, standardDeviationTenths(averages, NO_VALUE));
    ASSERT_TRUE(z.median);
    EXPECT_EQ(z.median->medianTenths, 0);

    auto noTests = buildClass({}, {{}, {}});
    noTests->students[1].average = 70;  // a stored average left over: still no median
    const ClassStatistics n = classStatistics(*noTests, setup);
    EXPECT_FALSE(n.median);
    EXPECT_EQ(n.testCount, 0);
}

}  // namespace
}  // namespace svnx
