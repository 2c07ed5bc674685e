/*
 * Works out the numbers behind the graphs and leaves the class record as it was. An item picked
 * from the cursor is meant to pass graphRefusal first, because frequencyStats and graphValues
 * index the record with its number unchecked. A student item then goes through studentSeries,
 * whose two lists windowTrend reads over a movable window of tests. A test or class item goes
 * through frequencyStats, and its result is the base adjustedFrequencyStats needs for a rescaling.
 * No state is kept between calls, and the lists carry a slot 0 so that an index equals a student
 * or test slot.
 */
#include "logic/stats/graphs.h"

#include <algorithm>
#include <cmath>

#include "logic/marks/marks_calculator.h"
#include "logic/marks/whole_number.h"
#include "logic/text/decimal_text.h"

namespace svnx {
namespace {

constexpr std::string_view TOO_LITTLE = "At least one test and one student required for a graph.";
constexpr std::string_view BLANK_ITEM = "Cannot graph a blank item.";
constexpr std::string_view TEST_UNGRAPHABLE_1 = "Cannot graph a test without a";
constexpr std::string_view TEST_UNGRAPHABLE_2 = "maximum score and a test average.";
constexpr std::string_view NO_AVERAGES = "There are no student averages to graph.";
constexpr std::string_view STUDENT_UNGRAPHABLE = "Cannot graph a student with no average.";

int onlineStudents(const ClassRecord& record) {
    return std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
}

int recordedTests(const ClassRecord& record) {
    return std::clamp<int>(record.testCount, 0, MAX_TESTS);
}

// floor(value + 0.5) in single precision, as a 16-bit whole percent.
std::int16_t roundHalfUp(float value) {
    // The sum is stored as a float before the floor, so the rounding works on the single-precision
    // value: 72.5 becomes 73.
    const float shifted = value + 0.5f;
    return saturatingWhole<std::int16_t>(std::floor(shifted));
}

// Chosen by the argument's type alone, as for the student's percentage by total marks. Changing
// that expression to float would switch overloads and could move a value lying close to a half.
std::int16_t roundHalfUp(double value) {
    const double shifted = value + 0.5;
    return saturatingWhole<std::int16_t>(std::floor(shifted));
}

// The list without its unused slot 0.
PercentList listOf(const std::vector<std::int16_t>& values) {
    // Needs at least slot 0 to be there, which graphValues ensures even for an empty class. The
    // result is a view, so the vector must outlive it.
    return PercentList(values).subspan(1);
}

// Callers check the test number first, as it is used here as an index unchecked.
bool testGraphable(const ClassRecord& record, int test) {
    return record.tests[test].average >= 0 && record.tests[test].maxScore >= 1;
}

// The students' weighted series: the student's running average is worked out as the marks
// calculator works out an average (contributions over weights / 100), so the last value is
// the average the Edit screens show; the class's runs over the tests' averages without the
// student's own percentage.
void weightedSeries(const ClassRecord& record, int s, StudentSeries& series) {
    const int tests = recordedTests(record);
    const int online = onlineStudents(record);
    float weights = 0.0f, contributions = 0.0f;
    float classWeights = 0.0f, classSum = 0.0f;
    for (int t = 1; t <= tests; ++t) {
        const TestEntry& test = record.tests[t];
        const float contribution = record.weightedScores(s, t);
        // A contribution of -1 or below adds neither weight nor marks, so the previous value is
        // repeated. Slot 0 holds 0, which gives test 1 something to repeat.
        if (contribution > -1.0f) {
            weights = weights + test.weight;
            contributions = contributions + contribution;
            // Dividing by the weight so far scales up an incomplete total: contributions 16 and 21
            // with weights 20 and 30 give 37 / 0.5 = 74. While the weights add up to 0 the value
            // is 0, which avoids the division.
            const float fraction = weights / 100.0f;
            series.student[t] = weights == 0.0f ? 0 : roundHalfUp(contributions / fraction);
        } else {
            series.student[t] = series.student[t - 1];
        }

        const std::int16_t percent = record.percentScores(s, t);
        float value = static_cast<float>(test.average);
        if (online >= 2 && percent >= 0) {
            // Takes the student's share out of the test average, counting all online students and
            // not just those with a score: an average of 70 over 5 students, without a student at
            // 90, is (350 - 90) / 4 = 65. With one student online, or no percentage for this
            // student, the average is used as it stands.
            const float others = value * static_cast<float>(online) - static_cast<float>(percent);
            value = others / static_cast<float>(online - 1);
        }
        if (value <= -1.0f) {
            series.classWithout[t] = series.classWithout[t - 1];
            continue;
        }
        // Weight is added only for tests that have a value. Values 65 and 75 with weights 20 and
        // 30 give parts 13 and 22.5, and 35.5 / 50 * 100 is 71.
        classWeights = classWeights + test.weight;
        const float part = test.weight * value;
        classSum = classSum + part / 100.0f;
        series.classWithout[t] =
            classWeights == 0.0f ? NO_VALUE : roundHalfUp(classSum / classWeights * 100.0f);
    }
}

// By total marks: only the tests the student has a score on count, for both series.
void totalMarksSeries(const ClassRecord& record, int s, StudentSeries& series) {
    const int tests = recordedTests(record);
    const int online = onlineStudents(record);
    std::int32_t marks = 0;
    float raw = 0.0f, classMarks = 0.0f;
    for (int t = 1; t <= tests; ++t) {
        const TestEntry& test = record.tests[t];
        const float score = record.rawScores(s, t);
        // Skipping tests with a maximum below 1 also keeps the divisor below positive, since marks
        // has grown by at least 1 before it is first used.
        if (test.maxScore < 1 || score < 0.0f) {
            series.student[t] = series.student[t - 1];
            series.classWithout[t] = series.classWithout[t - 1];
            continue;
        }
        marks += test.maxScore;
        raw = raw + score;
        // Scores 17 of 20 and 20 of 30 give 37 / 50, so 74 percent: longer tests count for more.
        const float ratio = raw / static_cast<float>(marks);
        series.student[t] = roundHalfUp(static_cast<double>(ratio) * 100.0);
        // With a single student nobody is left to compare with, so the class series stays at its
        // starting 0 and the division by online - 1 is avoided.
        if (online < 2) {
            series.classWithout[t] = series.classWithout[t - 1];
            continue;
        }
        const float others = static_cast<float>(test.average) * static_cast<float>(online) -
                             static_cast<float>(record.percentScores(s, t));
        // Turns the others' mean percentage back into marks so that it can be summed over tests:
        // average 70, 5 online, the student at 90 and a maximum of 20 give 260 * 20 / 400 = 13
        // marks, which is 65 percent of 20.
        const float scaled = others * static_cast<float>(test.maxScore);
        classMarks = classMarks + scaled / static_cast<float>((online - 1) * 100);
        series.classWithout[t] = roundHalfUp(classMarks / static_cast<float>(marks) * 100.0f);
    }
}

}  // namespace

GraphItem graphItemUnderCursor(const EditNavigation& nav) {
    const bool studentScreen = nav.screen == EditScreen::Student;
    const EditCursor& cursor = cursorOf(nav, nav.screen);
    if (inList(cursor)) {
        // The entry is not compared with the class's counts here; graphRefusal and graphable do
        // that.
        const int entry = entryAt(cursor.row, cursor.col);
        return {studentScreen ? GraphKind::Test : GraphKind::Student, entry};
    }
    if (cellUnderCursor(nav, nav.screen).spot.kind == CellKind::ClassName)
        return {GraphKind::Class, 0};
    return studentScreen ? GraphItem{GraphKind::Student, nav.currentStudent}
                         : GraphItem{GraphKind::Test, nav.currentTest};
}

std::optional<std::vector<std::string_view>> graphRefusal(const ClassRecord& record,
                                                          const GraphItem& item) {
    const int online = onlineStudents(record);
    const int tests = recordedTests(record);
    if (online == 0 || tests == 0) return std::vector{TOO_LITTLE};
    switch (item.kind) {
        case GraphKind::Student:
            // The range check has to come before the average is read, since the same number is the
            // index.
            if (item.item < 1 || item.item > online) return std::vector{BLANK_ITEM};
            if (record.students[item.item].average < 0) return std::vector{STUDENT_UNGRAPHABLE};
            break;
        case GraphKind::Test:
            if (item.item < 1 || item.item > tests) return std::vector{BLANK_ITEM};
            if (!testGraphable(record, item.item))
                return std::vector{TEST_UNGRAPHABLE_1, TEST_UNGRAPHABLE_2};
            break;
        case GraphKind::Class: {
            bool any = false;
            // One online student with an average is enough, and an average of 0 counts as one.
            for (int s = 1; s <= online; ++s) any = any || record.students[s].average >= 0;
            if (!any) return std::vector{NO_AVERAGES};
            break;
        }
    }
    return std::nullopt;
}

StudentSeries studentSeries(const ClassRecord& record, int student) {
    // One slot more than there are tests, for the starting value in slot 0.
    const auto size = static_cast<std::size_t>(recordedTests(record) + 1);
    StudentSeries series{std::vector<std::int16_t>(size, 0), std::vector<std::int16_t>(size, 0)};
    // A student outside the table gets two lists of zeros instead of a read out of range. The
    // limit is the table size, not the online count.
    if (student < 1 || student > MAX_ONLINE) return series;
    if (isWeightedMode(record))
        weightedSeries(record, student, series);
    else
        totalMarksSeries(record, student, series);
    return series;
}

TestWindow openingWindow(int tests) {
    // With 30 tests the window opens on 10..30, with 5 on 1..5.
    return {std::max(1, tests - GRAPH_WINDOW_TESTS + 1), tests, tests};
}

bool scrollWindow(TestWindow& window, bool earlier) {
    if (earlier ? !window.earlierExist() : !window.laterExist()) return false;
    const int step = earlier ? -1 : 1;
    // Both ends move together, so the width stays the same.
    window.first += step;
    window.last += step;
    return true;
}

WindowTrend windowTrend(const StudentSeries& series, const TestWindow& window, int trendPeriod) {
    WindowTrend trend;
    trend.shown = trendPeriod < window.tests;
    // With a period of 5, a window ending at test 12 compares slots 12 and 7. One ending at test 4
    // is still shown but has no changes. The starting value in slot 0 is not used as a base.
    if (!trend.shown || trendPeriod < 0 || window.last - trendPeriod < 1) return trend;
    const auto last = static_cast<std::size_t>(window.last);
    const auto from = static_cast<std::size_t>(window.last - trendPeriod);
    trend.classChange = series.classWithout[last] - series.classWithout[from];
    trend.studentChange = series.student[last] - series.student[from];
    return trend;
}

int barLength(int value) {
    // Adding 1 before halving rounds odd values up: 1 gives 1, 75 gives 38 and 100 gives 50.
    return value <= 0 ? 0 : (value + 1) / 2;
}

FrequencyCounts frequencyCounts(PercentList values, int passMark) {
    FrequencyCounts counts;
    for (std::int16_t v : values) {
        if (v < 0) {
            ++counts.noValue;
            continue;
        }
        ++counts.scores;
        if (v < passMark) ++counts.failing;
        // Values of 100 and more would land beyond the last interval, so they are capped into
        // interval 10; 59 goes into interval 6. The negative values have already been skipped,
        // which keeps the index at 1 or above.
        ++counts.interval[static_cast<std::size_t>(std::min(v / 10 + 1, INTERVALS))];
    }
    return counts;
}

std::vector<std::int16_t> graphValues(const ClassRecord& record, const GraphItem& item) {
    const int online = onlineStudents(record);
    std::vector<std::int16_t> values(static_cast<std::size_t>(online + 1), NO_VALUE);
    for (int s = 1; s <= online; ++s) {
        values[static_cast<std::size_t>(s)] = item.kind == GraphKind::Test
                                                  ? record.percentScores(s, item.item)
                                                  : record.students[s].average;
    }
    return values;
}

FrequencyStats frequencyStats(const ClassRecord& record, const SetupRecord& setup,
                              const GraphItem& item) {
    const std::vector<std::int16_t> values = graphValues(record, item);
    const PercentList list = listOf(values);
    FrequencyStats stats;
    stats.counts = frequencyCounts(list, setup.passMark);
    if (item.kind == GraphKind::Test) {
        // A test's average is the one stored in the record, whereas the class average further down
        // is computed from the list.
        const int average = record.tests[item.item].average;
        if (average >= 0) stats.average = average;
        stats.failingCount = stats.counts.failing;
        // Guards the division; 7 failing out of 23 gives 7000 / 23, or 304 tenths.
        if (stats.counts.scores > 0)
            stats.failingTenths = static_cast<int>(
                roundedQuotient(std::int64_t{stats.counts.failing} * 1000, stats.counts.scores));
        stats.sdTenths = standardDeviationTenths(list, average);
        StudentPercents percents;
        // The correlation takes a table of fixed size, so slots beyond the online count must be
        // filled before the list is copied in.
        percents.fill(NO_SCORE_PERCENT);
        for (std::size_t s = 1; s < values.size(); ++s) percents[static_cast<int>(s)] = values[s];
        stats.coefficientThousandths = testCorrelationThousandths(record, item.item, percents);
    } else {
        // As the Class Stats window works them out.
        const auto averaged = averageAndFailing(list, setup.passMark);
        if (averaged) {
            stats.average = averaged->average;
            stats.failingTenths = averaged->failingTenths;
            stats.failingCount = averaged->failingCount;
        }
        // The average can be missing while values exist, when they are all 0. The deviation is
        // then still worked out, about NO_VALUE.
        stats.sdTenths = standardDeviationTenths(list, averaged ? averaged->average : NO_VALUE);
    }
    if (const auto median = medianAndRange(list, setup.passMark)) {
        stats.medianTenths = median->medianTenths;
        stats.range = median->range;
    }
    return stats;
}

std::vector<std::int16_t> adjustedValues(const std::vector<std::int16_t>& values,
                                         const FrequencyStats& unadjusted,
                                         const Adjustment& adjustment) {
    std::vector<std::int16_t> adjusted(values);
    // The old mean and deviation are fixed before the loop, so all values are rescaled by the same
    // figures.
    const int mean = unadjusted.average.value_or(NO_VALUE);
    const int sd = unadjusted.sdTenths.value_or(0);
    for (std::size_t s = 1; s < adjusted.size(); ++s)
        adjusted[s] = adjustedValue(values[s], mean, sd, adjustment);
    return adjusted;
}

FrequencyStats adjustedFrequencyStats(const ClassRecord& record, const SetupRecord& setup,
                                      const GraphItem& item, const FrequencyStats& unadjusted,
                                      const Adjustment& adjustment) {
    const std::vector<std::int16_t> values =
        adjustedValues(graphValues(record, item), unadjusted, adjustment);
    const PercentList list = listOf(values);
    FrequencyStats stats;
    stats.counts = frequencyCounts(list, setup.passMark);
    // These two are the requested figures, not measured again from the adjusted whole percentages,
    // so they may differ slightly from what the list itself would give.
    stats.average = adjustment.average;
    stats.sdTenths = adjustment.sdTenths;
    stats.failingCount = stats.counts.failing;
    if (stats.counts.scores > 0)
        stats.failingTenths = static_cast<int>(
            roundedQuotient(std::int64_t{stats.counts.failing} * 1000, stats.counts.scores));
    if (const auto median = medianAndRange(list, setup.passMark)) {
        stats.medianTenths = median->medianTenths;
        stats.range = median->range;
    }
    if (item.kind == GraphKind::Test) {
        StudentPercents percents;
        percents.fill(NO_SCORE_PERCENT);
        for (std::size_t s = 1; s < values.size(); ++s) percents[static_cast<int>(s)] = values[s];
        // Only this test's percentages are adjusted; the earlier averages they are compared with
        // still come from the record.
        stats.coefficientThousandths = testCorrelationThousandths(record, item.item, percents);
    }
    return stats;
}

bool graphable(const ClassRecord& record, const GraphItem& item) {
    switch (item.kind) {
        case GraphKind::Student:
            return item.item >= 1 && item.item <= onlineStudents(record) &&
                   record.students[item.item].average >= 0;
        case GraphKind::Test:
            return item.item >= 1 && item.item <= recordedTests(record) &&
                   testGraphable(record, item.item);
        case GraphKind::Class:
            return true;
    }
    return false;
}

GraphItem pagedItem(const ClassRecord& record, const GraphItem& item, bool forward) {
    if (item.kind == GraphKind::Class) return item;
    const int count =
        item.kind == GraphKind::Student ? onlineStudents(record) : recordedTests(record);
    // Also keeps the remainder below from dividing by zero.
    if (count < 1) return item;
    GraphItem next = item;
    for (int step = 0; step < count; ++step) {
        // The slots run from 1, so the remainder is taken before 1 is added. With 5 items, forward
        // from 5 gives 5 % 5 + 1 = 1, and back from 1 gives 4 % 5 + 1 = 5.
        next.item = forward ? next.item % count + 1 : (next.item + count - 2) % count + 1;
        // Back at the start means no other item can be graphed. The step limit ends the loop as
        // well when the starting number lies outside the list and is not met again.
        if (next.item == item.item) break;
        if (graphable(record, next)) return next;
    }
    return item;
}

}  // namespace svnx
