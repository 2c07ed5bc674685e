// Builds small classes for the marks tests: tests given by maximum and weight, students by
// their row of raw scores. Every slot starts cleared (-1 scores, NO_VALUE averages).
#pragma once

#include <memory>
#include <vector>

#include "logic/classfile/class_record.h"

namespace svnx::test_support {

inline constexpr float N = NO_SCORE;  // "*"
inline constexpr float X = EXCUSED;   // "x"

struct TestColumn {
    std::int16_t maxScore;
    float weight;
};

using ScoreRows = std::vector<std::vector<float>>;

// A cleared record with the given tests and online (slots 1..) and offline (slots 91..)
// students. totalWeight and totalMarks are the plain sums; nothing is derived.
inline std::unique_ptr<ClassRecord> buildClass(const std::vector<TestColumn>& tests,
                                               const ScoreRows& online,
                                               const ScoreRows& offline = {}) {
    auto record = std::make_unique<ClassRecord>();
    for (int t = 1; t < TEST_SLOTS; ++t) {
        for (int s = 1; s < STUDENT_SLOTS; ++s) {
            record->rawScores(s, t) = NO_SCORE;
            record->percentScores(s, t) = NO_SCORE_PERCENT;
            record->weightedScores(s, t) = -1.0f;
        }
    }
    record->testCount = static_cast<std::int16_t>(tests.size());
    for (std::size_t i = 0; i < tests.size(); ++i) {
        TestEntry& entry = record->tests[i + 1];
        entry.name = "T" + std::to_string(i + 1);
        entry.maxScore = tests[i].maxScore;
        entry.weight = tests[i].weight;
        record->totalWeight += tests[i].weight;
        if (tests[i].maxScore > 0) record->totalMarks += tests[i].maxScore;
    }
    auto fill = [&](const ScoreRows& rows, int firstSlot) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int s = firstSlot + static_cast<int>(r);
            record->students[s].name = "Student " + std::to_string(s);
            for (std::size_t t = 0; t < rows[r].size(); ++t) {
                record->rawScores(s, static_cast<int>(t) + 1) = rows[r][t];
            }
        }
    };
    fill(online, 1);
    fill(offline, FIRST_OFFLINE_SLOT);
    record->onlineCount = static_cast<std::int16_t>(online.size());
    record->offlineCount = static_cast<std::int16_t>(offline.size());
    return record;
}

}  // namespace svnx::test_support
