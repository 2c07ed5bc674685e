/*
 * Checks the figures behind the graphs: the running averages of one student and of the class
 * without that student, the window of tests shown, the frequency counts and statistics, and the
 * rules for choosing what to graph. Tests that need marks build a small class, pass it through
 * derived() so that its averages are worked out, and then query the record. The window, bar
 * length, trend and counting tests need no class and work on plain values. Students and tests are
 * numbered from 1, so slot 0 of a series is the starting point before any test.
 */
#include "logic/stats/graphs.h"

#include <gtest/gtest.h>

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

using Series = std::vector<std::int16_t>;

// Takes over the record, works out its marks in place and hands the same object back, so a test
// can build and derive in one expression. The default setup serves tests whose expectations do not
// depend on a setting.
std::unique_ptr<ClassRecord> derived(std::unique_ptr<ClassRecord> record,
                                     const SetupRecord& setup = {}) {
    deriveAllMarks(*record, setup);
    return record;
}

// --- Student series ------------------------------------------------------------------------

struct SeriesCase {
    const char* name;
    // Each column is {maximum score, weight}. When all the weights are 0 the class is averaged by
    // total marks.
    std::vector<test_support::TestColumn> tests;
    // One row per student and one entry per test; N is no score and X is excused.
    test_support::ScoreRows scores;
    int student;
    // Expected values indexed by test number, so three tests need four entries, the first being 0
    // for the start.
    Series student_, classWithout;
};

// The two ways of averaging treat a missing score differently in the class series. In the weighted
// case the test average stands in for it, moving the class from 80 to 68, while by total marks the
// class stays at 80. Removing the student multiplies the test average by all three online
// students, even where only two sat the test: on test 3 of the "total marks" case that is 63*3 =
// 189.
TEST(StudentSeries, FollowTheCumulativeRules) {
    const std::vector<SeriesCase> cases = {
        // Weights 20, 30, 50, out of 10. Student 1: 80, *, 60. Test averages 80, 60, 63.
        // Student: 16/20 = 80; unchanged; (16 + 30)/70 = 65.7 -> 66.
        // Class without the student: (80*3 - 80)/2 = 80 at weight 20; no percentage on test 2,
        // so the test average 60 at weight 30: 34/50 = 68; (63*3 - 60)/2 = 64.5 at weight 50:
        // 66.25/100 -> 66.
        {"weighted",
         {{10, 20}, {10, 30}, {10, 50}},
         {{8, N, 6}, {6, 5, 4}, {10, 7, 9}},
         1,
         {0, 80, 80, 66},
         {0, 80, 68, 66}},
        // By total marks, maxima 10, 20, 40. Student 1: 8, *, 30; averages 80, 60, 62.5 -> 63.
        // Student: 8/10; unchanged; 38/50 = 76. Class: K = (240 - 80)*10/200 = 8 -> 80;
        // unchanged; K += (189 - 75)*40/200 = 22.8 -> 30.8/50 = 61.6 -> 62.
        {"total marks",
         {{10, 0}, {20, 0}, {40, 0}},
         {{8, N, 30}, {6, 10, X}, {10, 14, 20}},
         1,
         {0, 80, 80, 76},
         {0, 80, 80, 62}},
        // Student 2, excused on test 3: 6/10; 16/30 = 53.3; unchanged. Class: (240 - 60)*10/200
        // = 9 -> 90; += (180 - 50)*20/200 = 13 -> 22/30 = 73.3; unchanged.
        {"total marks, excused",
         {{10, 0}, {20, 0}, {40, 0}},
         {{8, N, 30}, {6, 10, X}, {10, 14, 20}},
         2,
         {0, 60, 53, 53},
         {0, 90, 73, 73}},
        // One online student: the class series by total marks never moves.
        {"total marks, one student", {{10, 0}, {10, 0}}, {{5, 10}}, 1, {0, 50, 75}, {0, 0, 0}},
        // One online student, weighted: the class value is the test average itself.
        {"weighted, one student", {{10, 50}, {10, 50}}, {{5, 10}}, 1, {0, 50, 75}, {0, 50, 75}},
        // A scored test of weight 0 first: the student's value stays 0, the class's is -1 until
        // a test carries weight.
        {"weight 0 first", {{10, 0}, {10, 100}}, {{5, 9}, {7, 7}}, 1, {0, 0, 90}, {0, -1, 70}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Derivation has to come first: the class series is built on the test averages, as the
        // figures worked out in the cases show.
        const auto record = derived(buildClass(c.tests, c.scores));
        const StudentSeries series = studentSeries(*record, c.student);
        EXPECT_EQ(series.student, c.student_);
        EXPECT_EQ(series.classWithout, c.classWithout);
    }
}

TEST(StudentSeries, LastValueIsTheStudentsAverage) {
    // Weights and maxima that make the running sums inexact in single precision.
    const auto record = derived(buildClass({{7, 13.3f}, {9, 21.7f}, {11, 0.1f}, {3, 33.3f}},
                                           {{5.5f, 8, 1.5f, 2.5f}, {6, N, 10, 3}}));
    // The comparison is exact, so the last step of the series must round to the same whole number
    // as the derived average. Student 2 has no score on test 2, which also covers a skipped test.
    for (int s = 1; s <= 2; ++s)
        EXPECT_EQ(studentSeries(*record, s).student.back(), record->students[s].average);
}

// --- Window and trends -----------------------------------------------------------------------

TEST(TestWindowRules, ShowTheLastTwentyOneAndScroll) {
    // A window is {first test, last test, number of tests}. It ends at the newest test and holds
    // at most 21, so 90 tests open at 90 - 21 + 1 = 70.
    const TestWindow w21 = openingWindow(21);
    EXPECT_EQ(w21, (TestWindow{1, 21, 21}));
    EXPECT_FALSE(w21.scrollable());
    TestWindow w = openingWindow(22);
    EXPECT_EQ(w, (TestWindow{2, 22, 22}));
    EXPECT_TRUE(w.scrollable());
    EXPECT_TRUE(w.earlierExist());
    EXPECT_FALSE(w.laterExist());
    // False scrolls towards later tests and true towards earlier ones. The result tells whether
    // the window moved; here it already ends at test 22.
    EXPECT_FALSE(scrollWindow(w, false));
    EXPECT_TRUE(scrollWindow(w, true));
    EXPECT_EQ(w, (TestWindow{1, 21, 22}));
    EXPECT_TRUE(w.laterExist());
    // The first test is already in view, so the call reports no move and must leave all three
    // numbers as they were.
    EXPECT_FALSE(scrollWindow(w, true));
    EXPECT_EQ(w, (TestWindow{1, 21, 22}));
    EXPECT_EQ(openingWindow(90), (TestWindow{70, 90, 90}));
}

// The change is the value at the last test shown minus the value one period earlier. With the
// window ending at test 4 and period 2, the class gives 50 - 40 = 10 and the student 80 - 60 = 20.
// Later tests outside the window play no part.
TEST(WindowTrends, FollowTheLastTestShown) {
    const StudentSeries series{{0, 50, 60, 70, 80, 90, 95}, {0, 40, 40, 45, 50, 60, 70}};
    struct Case {
        const char* name;
        TestWindow window;
        int period;
        // Separate from the changes: period 5 is shown without figures when the window ends at
        // test 4, because 4 - 5 falls before the start, whereas period 6 of six tests is not shown
        // at all.
        bool shown;
        // An empty value means that no comparison is possible, which is different from a change of
        // 0. Period 0 compares a test with itself and does give 0.
        std::optional<int> classChange, studentChange;
    };
    const std::vector<Case> cases = {
        {"period 5 ending at test 4: N/A", {1, 4, 6}, 5, true, std::nullopt, std::nullopt},
        {"period 2 ending at test 4", {1, 4, 6}, 2, true, 10, 20},
        {"period 3 ending at test 6", {1, 6, 6}, 3, true, 25, 25},
        {"a period reaching test 0", {1, 6, 6}, 6, false, std::nullopt, std::nullopt},
        {"falling", {1, 1, 6}, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowTrend t = windowTrend(series, c.window, c.period);
        EXPECT_EQ(t.shown, c.shown);
        EXPECT_EQ(t.classChange, c.classChange);
        EXPECT_EQ(t.studentChange, c.studentChange);
    }
    // The sign is kept, and the two changes are independent: the student falls from 90 to 70 while
    // the class rises from 80 to 81.
    const StudentSeries down{{0, 90, 70}, {0, 80, 81}};
    const WindowTrend t = windowTrend(down, {1, 2, 2}, 1);
    EXPECT_EQ(t.studentChange, -20);
    EXPECT_EQ(t.classChange, 1);
}

// An odd value rounds up, so 99 gives 50, the same as 100. The value -1 must give an empty bar,
// since a class series can hold -1 before any test carries weight.
TEST(BarLength, TwoPointsACharacterHalvesUp) {
    const std::vector<std::pair<int, int>> cases = {{-1, 0}, {0, 0},   {1, 1},   {2, 1},
                                                    {3, 2},  {99, 50}, {100, 50}};
    for (auto [value, length] : cases) EXPECT_EQ(barLength(value), length) << value;
}

// --- Frequency counts and statistics --------------------------------------------------------

TEST(FrequencyCounts, PutEachValueInItsInterval) {
    const std::vector<std::int16_t> values = {0, 9, 10, 49, 50, 89, 90, 99, 100, 105, -1, -2};
    const FrequencyCounts c = frequencyCounts(values, 50);
    // Interval k counts values from 10(k - 1) to 10k - 1, and slot 0 stays empty. The last
    // interval has no upper end: 90, 99, 100 and 105 all land in slot 10. The negative values
    // enter no interval and are counted apart, leaving 10 scores out of 12 values.
    const std::array<int, 11> expected{0, 2, 1, 0, 0, 1, 1, 0, 0, 1, 4};
    EXPECT_EQ(c.interval, expected);
    EXPECT_EQ(c.noValue, 2);
    EXPECT_EQ(c.failing, 4);  // 0, 9, 10, 49
    EXPECT_EQ(c.scores, 10);

    // All 45 values fall in one interval, and the count must not be cut to any display height.
    const std::vector<std::int16_t> all95(45, 95);
    EXPECT_EQ(frequencyCounts(all95, 50).interval[10], 45);
}

// Five students with 40, 50, 60, 70, 80 out of 100 on one test, pass mark 50.
std::unique_ptr<ClassRecord> fiveMarks() {
    // With a maximum of 100 each raw score is also its percentage, so the expected figures can be
    // checked directly against the scores.
    return derived(buildClass({{100, 100}}, {{40}, {50}, {60}, {70}, {80}}));
}

TEST(FrequencyStats, TestGraphFigures) {
    SetupRecord setup;
    setup.passMark = 50;
    const auto record = fiveMarks();
    const FrequencyStats s = frequencyStats(*record, setup, {GraphKind::Test, 1});
    EXPECT_EQ(s.average, 60);
    // Fields ending in Tenths hold ten times the figure: a median of 60.0 is 600, and one failing
    // student in five, 20.0%, is 200.
    EXPECT_EQ(s.medianTenths, 600);
    EXPECT_EQ(s.range, 40);
    EXPECT_EQ(s.sdTenths, 141);  // sqrt((400 + 100 + 0 + 100 + 400) / 5) = 14.14
    EXPECT_EQ(s.failingCount, 1);
    EXPECT_EQ(s.failingTenths, 200);
    EXPECT_EQ(s.counts.scores, 5);
    EXPECT_FALSE(s.coefficientThousandths);  // test 1 has none
}

// The fifth student has no score and so no average, and must stay out of every divisor: one
// failing student of four is 25.0%, where five would give 20.0%. The even count puts the median
// between 70 and 80, at 75.0. The squared deviations 225 + 25 + 25 + 225 over 4 give 125, whose
// root is 11.18.
TEST(FrequencyStats, ClassGraphAgreesWithClassStats) {
    SetupRecord setup;
    setup.passMark = 65;
    const auto record = derived(buildClass({{100, 100}}, {{60}, {70}, {80}, {90}, {N}}), setup);
    const FrequencyStats s = frequencyStats(*record, setup, {GraphKind::Class, 0});
    EXPECT_EQ(s.average, 75);
    EXPECT_EQ(s.failingCount, 1);
    EXPECT_EQ(s.failingTenths, 250);
    EXPECT_EQ(s.medianTenths, 750);
    EXPECT_EQ(s.range, 30);
    EXPECT_EQ(s.sdTenths, 112);
    EXPECT_EQ(s.counts.noValue, 1);
    EXPECT_EQ(s.counts.scores, 4);
    EXPECT_FALSE(s.coefficientThousandths);
}

TEST(FrequencyStats, AdjustedFigures) {
    SetupRecord setup;
    setup.passMark = 50;
    const auto record = fiveMarks();
    const GraphItem item{GraphKind::Test, 1};
    // The adjustment starts from these figures, so they must come from the same item and be worked
    // out before it. The standard deviation enters as the rounded 14.1, not 14.14.
    const FrequencyStats unadjusted = frequencyStats(*record, setup, item);
    // 70 + (v - 60) * 20.0 / 14.1: 41.6, 55.8, 70, 84.2, 98.4.
    const Adjustment adjustment{200, 70};
    // Slot 0 holds -1, which is no score, so that a student's number is also the index of the
    // value. The adjustment has to leave it alone.
    EXPECT_EQ(adjustedValues(graphValues(*record, item), unadjusted, adjustment),
              (std::vector<std::int16_t>{-1, 42, 56, 70, 84, 98}));
    const FrequencyStats s = adjustedFrequencyStats(*record, setup, item, unadjusted, adjustment);
    EXPECT_EQ(s.average, 70);
    // This is the deviation asked for, not one measured again on the rounded values: 42, 56, 70,
    // 84 and 98 would give 19.8, or 198. The range of 56, in contrast, is that of the rounded
    // values, 98 - 42.
    EXPECT_EQ(s.sdTenths, 200);
    EXPECT_EQ(s.medianTenths, 700);
    EXPECT_EQ(s.range, 56);
    EXPECT_EQ(s.failingCount, 1);  // 42 is still below 50
    EXPECT_EQ(s.failingTenths, 200);
    const std::array<int, 11> expected{0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1};
    EXPECT_EQ(s.counts.interval, expected);
}

// --- Choosing, refusing and paging ----------------------------------------------------------

TEST(GraphItemUnderCursor, ListLineHeaderOrClassCell) {
    EditNavigation nav = startNavigation(10, 50);
    // The current student and test differ from the numbers on the list lines below, so a header
    // case cannot pass by picking up a list line.
    nav.currentStudent = 7;
    nav.currentTest = 3;
    struct Case {
        const char* name;
        EditScreen screen;
        EditCursor cursor;
        GraphItem expected;
    };
    const std::vector<Case> cases = {
        {"Test screen, student line 2", EditScreen::Test, {6, LEFT_BASE}, {GraphKind::Student, 2}},
        {"Test screen, right half", EditScreen::Test, {6, RIGHT_BASE}, {GraphKind::Student, 47}},
        {"Student screen, test line 4", EditScreen::Student, {8, 23}, {GraphKind::Test, 4}},
        {"Test screen header", EditScreen::Test, {3, 28}, {GraphKind::Test, 3}},
        {"Student screen header", EditScreen::Student, {2, 23}, {GraphKind::Student, 7}},
        {"class cell", EditScreen::Test, {2, 9}, {GraphKind::Class, 0}},
        {"class cell, Student screen", EditScreen::Student, {2, 9}, {GraphKind::Class, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav.screen = c.screen;
        // The cursor is written through the reference for the same screen that was just made
        // current; setting another screen's cursor would leave the case untested.
        cursorOf(nav, c.screen) = c.cursor;
        EXPECT_EQ(graphItemUnderCursor(nav), c.expected);
    }
}

// Several cases break more than one rule, which fixes the order of the checks. Student 1 of the
// class without tests has no average, yet the missing test is reported; student 3 does not exist
// in a class of two, and is called blank rather than without an average.
TEST(GraphRefusal, ChecksInOrder) {
    // Student 2 has no score anywhere; test 2 has no maximum; test 3 nobody sat.
    const auto record = derived(buildClass({{10, 0}, {0, 0}, {10, 0}}, {{5, N, N}, {N, N, N}}));
    const auto empty = derived(buildClass({}, {{}}));
    const auto noAverages = derived(buildClass({{10, 0}}, {{N}}));
    struct Case {
        const char* name;
        // Not owned: the records above must outlive the table of cases.
        const ClassRecord* record;
        GraphItem item;
        std::vector<std::string_view> lines;  // empty: graphed
    };
    const std::vector<Case> cases = {
        {"no test",
         empty.get(),
         {GraphKind::Student, 1},
         {"At least one test and one student required for a graph."}},
        {"blank student", record.get(), {GraphKind::Student, 3}, {"Cannot graph a blank item."}},
        {"blank test", record.get(), {GraphKind::Test, 4}, {"Cannot graph a blank item."}},
        {"no maximum",
         record.get(),
         {GraphKind::Test, 2},
         {"Cannot graph a test without a", "maximum score and a test average."}},
        {"no test average",
         record.get(),
         {GraphKind::Test, 3},
         {"Cannot graph a test without a", "maximum score and a test average."}},
        {"no student averages",
         noAverages.get(),
         {GraphKind::Class, 0},
         {"There are no student averages to graph."}},
        {"student without average",
         record.get(),
         {GraphKind::Student, 2},
         {"Cannot graph a student with no average."}},
        {"student", record.get(), {GraphKind::Student, 1}, {}},
        {"test", record.get(), {GraphKind::Test, 1}, {}},
        {"class", record.get(), {GraphKind::Class, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No refusal comes back as an empty optional, turned here into an empty list so that
        // graphed and refused items share one comparison.
        const auto refusal = graphRefusal(*c.record, c.item);
        EXPECT_EQ(refusal.value_or(std::vector<std::string_view>{}), c.lines);
    }
}

TEST(PagedItem, WrapsAndSkipsWhatCannotBeGraphed) {
    // Student 3 has no average; test 2 has no maximum, test 4 no average.
    const auto record =
        derived(buildClass({{10, 0}, {0, 0}, {10, 0}, {10, 0}},
                           {{5, 1, 5, N}, {6, 1, 6, N}, {N, 1, N, N}, {7, 1, 7, N}}));
    struct Case {
        GraphItem from;
        bool forward;
        GraphItem to;
    };
    // Paging stays within one kind of item. From student 4 backwards, student 3 is passed over and
    // 2 is found; from test 3 forwards, test 4 is passed over and the search wraps to 1. Test 2 is
    // skipped although every student has a score on it, because it has no maximum.
    const std::vector<Case> cases = {
        {{GraphKind::Student, 4}, true, {GraphKind::Student, 1}},
        {{GraphKind::Student, 2}, true, {GraphKind::Student, 4}},
        {{GraphKind::Student, 1}, false, {GraphKind::Student, 4}},
        {{GraphKind::Student, 4}, false, {GraphKind::Student, 2}},
        {{GraphKind::Test, 1}, true, {GraphKind::Test, 3}},
        {{GraphKind::Test, 3}, true, {GraphKind::Test, 1}},
        {{GraphKind::Test, 1}, false, {GraphKind::Test, 3}},
        {{GraphKind::Class, 0}, true, {GraphKind::Class, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.item) + (c.forward ? " forward" : " back"));
        EXPECT_EQ(pagedItem(*record, c.from, c.forward), c.to);
    }
    // The only graphable student stays where it is.
    const auto one = derived(buildClass({{10, 0}}, {{5}, {N}}));
    // Forwards from student 1 comes student 2, who has no average, and then student 1 again, so
    // the search has to end after one full round.
    EXPECT_EQ(pagedItem(*one, {GraphKind::Student, 1}, true), (GraphItem{GraphKind::Student, 1}));
}

}  // namespace
}  // namespace svnx
