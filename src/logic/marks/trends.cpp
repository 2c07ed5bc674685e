#include "logic/marks/trends.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "logic/marks/marks_calculator.h"
#include "logic/marks/whole_number.h"

namespace svnx {

namespace {

// Average after each test by weights: scored tests add weight and contribution, and the
// average is floor(S / W * 100 + 0.5) in single precision (0 while W is 0).
void weightedCumulative(const ClassRecord& record, int student, int lastTest,
                        CumulativeAverages& c) {
    float weights = 0.0f;
    float contributions = 0.0f;
    for (int t = 1; t <= lastTest; ++t) {
        const float contribution = record.weightedScores(student, t);
        if (!(contribution > -1.0f)) {
            c[t] = c[t - 1];
            continue;
        }
        weights = weights + record.tests[t].weight;
        contributions = contributions + contribution;
        if (weights == 0.0f) {
            c[t] = 0;
            continue;
        }
        const float ratio = contributions / weights;
        const float percent = ratio * 100.0f;
        const float shifted = percent + 0.5f;
        c[t] = saturatingWhole<std::int16_t>(std::floor(shifted));
    }
}

// Average after each test by total marks: scored tests add raw score (single) and maximum
// (32-bit), and the average is floor(R / M * 100 + 0.5) in double precision (0 while M < 1).
void totalMarksCumulative(const ClassRecord& record, int student, int lastTest,
                          CumulativeAverages& c) {
    float raw = 0.0f;
    std::int32_t marks = 0;
    for (int t = 1; t <= lastTest; ++t) {
        const float score = record.rawScores(student, t);
        if (!(score >= 0.0f) || record.tests[t].maxScore < 1) {
            c[t] = c[t - 1];
            continue;
        }
        raw = raw + score;
        marks += record.tests[t].maxScore;
        if (marks < 1) {
            c[t] = 0;
            continue;
        }
        const double shifted = static_cast<double>(raw) / static_cast<double>(marks) * 100.0 + 0.5;
        c[t] = saturatingWhole<std::int16_t>(std::floor(shifted));
    }
}

}  // namespace

CumulativeAverages studentCumulativeAverages(const ClassRecord& record, int student, int lastTest) {
    CumulativeAverages c{};
    if (student < 1 || student >= STUDENT_SLOTS) return c;
    lastTest = std::clamp(lastTest, 0, MAX_TESTS);
    if (isWeightedMode(record)) {
        weightedCumulative(record, student, lastTest, c);
    } else {
        totalMarksCumulative(record, student, lastTest, c);
    }
    return c;
}

std::int16_t studentTrend(const ClassRecord& record, int student, int test, int trendPeriod) {
    test = std::clamp(test, 0, MAX_TESTS);
    const CumulativeAverages c = studentCumulativeAverages(record, student, test);
    // Callers only ask once the period fits; a longer period looks back to c(0).
    const int from = std::max(test - trendPeriod, 0);
    return static_cast<std::int16_t>(c[test] - c[from]);
}

void buildForwardedTest(ClassRecord& record, std::string_view oldClassName,
                        std::string_view today) {
    if (record.testCount < 1) return;
    constexpr int test = 1;
    const float weight = record.totalWeight;

    auto forward = [&](int s) {
        const std::int16_t average = record.students[s].average;
        record.rawScores(s, test) = static_cast<float>(average);
        record.percentScores(s, test) = average;
        record.weightedScores(s, test) = weightedContributionOf(average, weight);
    };

    // Averages reach 900, so the sum of 90 of them needs more than 16 bits.
    std::int32_t sum = 0;
    int averaged = 0;
    const int lastOnline = std::min<int>(record.onlineCount, MAX_ONLINE);
    for (int s = 1; s <= lastOnline; ++s) {
        forward(s);
        if (record.students[s].average >= 0) {
            sum += record.students[s].average;
            ++averaged;
        }
    }
    const int lastOffline = MAX_ONLINE + std::min<int>(record.offlineCount, MAX_OFFLINE);
    for (int s = FIRST_OFFLINE_SLOT; s <= lastOffline; ++s) forward(s);

    TestEntry& entry = record.tests[test];
    // One student's average alone is no class average for the forwarded column.
    if (averaged >= 2) {
        const float mean = static_cast<float>(sum) / static_cast<float>(averaged);
        const float shifted = mean + 0.5f;
        entry.average = saturatingWhole<std::int16_t>(std::floor(shifted));
    } else {
        entry.average = NO_VALUE;
    }
    entry.name = std::string(FORWARDED_TEST_NAME);
    entry.description = std::string(FORWARDED_TEST_DESCRIPTION) + std::string(oldClassName);
    entry.date = std::string(today);
    entry.maxScore = 100;
    entry.weight = weight;
    record.totalMarks = 100;
    record.testCount = 1;
}

}  // namespace svnx
