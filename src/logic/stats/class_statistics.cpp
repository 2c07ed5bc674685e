#include "logic/stats/class_statistics.h"

#include <algorithm>
#include <cmath>

#include "logic/marks/marks_calculator.h"
#include "logic/marks/trends.h"
#include "logic/text/decimal_text.h"

namespace svnx {
namespace {

int onlineStudents(const ClassRecord& record) {
    return std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
}

int recordedTests(const ClassRecord& record) {
    return std::clamp<int>(record.testCount, 0, MAX_TESTS);
}

// floor(value + 0.5) of a single, as a whole number.
int roundHalfUp(float value) {
    const float shifted = value + 0.5f;
    return static_cast<int>(std::floor(shifted));
}

// round(1000 * numerator / sqrt(product)) for the correlation. The product of the two
// variation sums stays below 2^62 and is exact in long double, so a perfect square has an
// exact root and a coefficient that lies exactly on a half thousandth rounds up.
int thousandthsOf(std::int64_t numerator, std::int64_t xVariation, std::int64_t yVariation) {
    const long double product =
        static_cast<long double>(xVariation) * static_cast<long double>(yVariation);
    const long double r = 1000.0L * static_cast<long double>(numerator) / std::sqrt(product);
    return static_cast<int>(std::floor(r + 0.5L));
}

// Whether a coefficient is worked out for `test` at all (before the students' averages are).
bool hasCoefficient(const ClassRecord& record, int test) {
    if (test < 2 || test > recordedTests(record)) return false;
    if (test <= 3 && record.tests[1].name != FORWARDED_TEST_NAME) return false;
    return record.tests[test].average > 0;
}

// Pearson's r between the percentages on a test and the students' averages over the tests
// before it (every online student has one), in thousandths.
std::optional<int> coefficientOf(const ClassRecord& record, const StudentPercents& percents,
                                 const StudentPercents& averages) {
    std::int64_t n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    const int online = onlineStudents(record);
    for (int s = 1; s <= online; ++s) {
        const std::int64_t x = percents[s];
        if (x < 0) continue;  // no score or excused
        const std::int64_t y = averages[s];
        ++n;
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    if (n == 0) return std::nullopt;
    // Each variation sum is n times the sum of squared deviations, never negative; their
    // product is above 0 only when both sides vary.
    const std::int64_t xVariation = n * sxx - sx * sx;
    const std::int64_t yVariation = n * syy - sy * sy;
    if (xVariation <= 0 || yVariation <= 0) return std::nullopt;
    return thousandthsOf(n * sxy - sx * sy, xVariation, yVariation);
}

// The online students' averages as their runs stand; false when any has none.
bool averagesOf(const std::vector<StudentAverageRun>& runs, StudentPercents& averages) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int s = static_cast<int>(i) + 1;
        averages[s] = runs[i].average();
        if (averages[s] < 0) return false;
    }
    return true;
}

}  // namespace

std::optional<AverageAndFailing> averageAndFailing(PercentList values, int passMark) {
    std::int64_t n = 0, sum = 0, failing = 0;
    for (std::int16_t v : values) {
        if (v < 0) continue;
        ++n;
        sum += v;
        if (v < passMark) ++failing;
    }
    if (n == 0 || sum == 0) return std::nullopt;
    AverageAndFailing result;
    result.average = static_cast<std::int16_t>(roundedQuotient(sum, n));
    result.failingCount = static_cast<int>(failing);
    result.failingTenths = static_cast<int>(roundedQuotient(failing * 1000, n));
    return result;
}

std::optional<MedianAndRange> medianAndRange(PercentList values, int passMark) {
    MedianAndRange result;
    for (std::int16_t v : values) {
        if (v < 0) continue;
        result.sorted.push_back(v);
        if (v < passMark) ++result.failingCount;
    }
    const std::size_t n = result.sorted.size();
    if (n == 0) return std::nullopt;
    std::sort(result.sorted.begin(), result.sorted.end());
    const auto& v = result.sorted;
    result.medianTenths = n % 2 == 1 ? v[n / 2] * 10 : (v[n / 2 - 1] + v[n / 2]) * 5;
    result.range = v.back() - v.front();
    return result;
}

std::optional<int> standardDeviationTenths(PercentList values, int mean) {
    std::int64_t n = 0, squares = 0;
    for (std::int16_t v : values) {
        if (v < 0) continue;
        ++n;
        const std::int64_t d = v - mean;
        squares += d * d;
    }
    if (n == 0) return std::nullopt;
    // sqrt(q / n) * 10 as sqrt(100 q / n): a result exactly on a half tenth is a dyadic
    // fraction here, so it is exact in double and rounds up.
    const double tenths = std::sqrt(100.0 * static_cast<double>(squares) / static_cast<double>(n));
    return static_cast<int>(std::floor(tenths + 0.5));
}

StudentPercents testPercentages(const ClassRecord& record, int test) {
    StudentPercents percents;
    percents.fill(NO_SCORE_PERCENT);
    if (test < 1 || test > MAX_TESTS) return percents;
    const int online = onlineStudents(record);
    for (int s = 1; s <= online; ++s) percents[s] = record.percentScores(s, test);
    return percents;
}

std::optional<int> testCorrelationThousandths(const ClassRecord& record, int test,
                                              const StudentPercents& percents) {
    if (!hasCoefficient(record, test)) return std::nullopt;
    std::vector<StudentAverageRun> runs;
    for (int s = 1; s <= onlineStudents(record); ++s) {
        runs.emplace_back(record, s);
        for (int t = 1; t < test; ++t) runs.back().add(t);
    }
    StudentPercents averages{};
    if (!averagesOf(runs, averages)) return std::nullopt;
    return coefficientOf(record, percents, averages);
}

std::optional<int> averageCorrelationThousandths(const ClassRecord& record,
                                                 const std::function<bool(int)>& abandon) {
    std::int64_t sum = 0, count = 0;
    const int tests = recordedTests(record);
    // Each student's average over the tests before the one at hand, kept as running sums
    // rather than worked out again from test 1 for every test.
    std::vector<StudentAverageRun> runs;
    for (int s = 1; s <= onlineStudents(record); ++s) runs.emplace_back(record, s);
    StudentPercents averages{};
    for (int t = 1; t <= tests; ++t) {
        if (abandon && abandon(t)) return std::nullopt;
        if (hasCoefficient(record, t) && averagesOf(runs, averages)) {
            if (auto r = coefficientOf(record, testPercentages(record, t), averages)) {
                sum += *r;
                ++count;
            }
        }
        for (StudentAverageRun& run : runs) run.add(t);
    }
    if (sum <= 0 || count <= 0) return std::nullopt;
    return static_cast<int>(roundedQuotient(sum, count));
}

std::optional<int> classTrend(const ClassRecord& record, int trendPeriod) {
    const int tests = recordedTests(record);
    if (trendPeriod < 1 || tests < trendPeriod + 1) return std::nullopt;

    // c(i): the class average after test i, from the test averages; -1 where none exists yet.
    SlotTable<int, TEST_SLOTS> c{};
    const bool weighted = isWeightedMode(record);
    float weights = 0.0f, sum = 0.0f;
    std::int32_t marks = 0;
    for (int i = 1; i <= tests; ++i) {
        const TestEntry& test = record.tests[i];
        if (test.average < 0 || (!weighted && test.maxScore < 1)) {
            c[i] = c[i - 1];
            continue;
        }
        const float average = static_cast<float>(test.average);
        if (weighted) {
            weights = weights + test.weight;
            const float part = average * test.weight;
            sum = sum + part / 100.0f;
            c[i] = weights == 0.0f ? -1 : roundHalfUp(sum / weights * 100.0f);
        } else {
            marks += test.maxScore;
            const float part = average * static_cast<float>(test.maxScore);
            sum = sum + part / 100.0f;
            c[i] = roundHalfUp(sum / static_cast<float>(marks) * 100.0f);
        }
    }
    const int last = c[tests];
    const int first = c[tests - trendPeriod];
    if (last == -1 || first == -1) return std::nullopt;
    return last - first;
}

NoScoreCounts noScoreCounts(const ClassRecord& record) {
    NoScoreCounts counts;
    const int online = onlineStudents(record);
    const int tests = recordedTests(record);
    for (int t = 1; t <= tests; ++t) {
        for (int s = 1; s <= online; ++s) {
            const float raw = record.rawScores(s, t);
            if (raw == NO_SCORE) ++counts.noScores;
            if (raw == EXCUSED) ++counts.excused;
        }
    }
    const std::int64_t marks = static_cast<std::int64_t>(online) * tests;
    if (marks > 0)
        counts.percent = static_cast<int>(roundedQuotient(counts.noScores * 100LL, marks));
    return counts;
}

std::optional<int> unauthorisedShareTenths(const AttendanceTotals& totals) {
    if (totals.absences <= 0 || totals.unauthorisedAbsences > totals.absences) return std::nullopt;
    return static_cast<int>(roundedQuotient(
        static_cast<std::int64_t>(totals.unauthorisedAbsences) * 1000, totals.absences));
}

ClassStatistics classStatistics(const ClassRecord& record, const SetupRecord& setup) {
    ClassStatistics stats;
    stats.onlineCount = onlineStudents(record);
    stats.offlineCount = std::clamp<int>(record.offlineCount, 0, MAX_OFFLINE);
    stats.testCount = recordedTests(record);

    std::vector<std::int16_t> averages;
    for (int s = 1; s <= stats.onlineCount; ++s) averages.push_back(record.students[s].average);

    stats.average = averageAndFailing(averages, setup.passMark);
    if (stats.testCount > 0) stats.median = medianAndRange(averages, setup.passMark);
    // About the class average as it is held, -1 when there is none (averages adding up to 0
    // still have values, each 1 away from it): the one deviation the graphs use as well.
    stats.standardDeviationTenths =
        standardDeviationTenths(averages, stats.average ? stats.average->average : NO_VALUE);
    stats.trend = classTrend(record, setup.trendPeriod);
    stats.noScores = noScoreCounts(record);
    stats.attendance = attendanceTotals(record);
    stats.unauthorisedShareTenths = unauthorisedShareTenths(stats.attendance);
    return stats;
}

}  // namespace svnx
