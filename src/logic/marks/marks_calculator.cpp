/*
 * Computes the marks of a class record in stages, each reading what an earlier one stored: raw
 * scores give percentages, percentages give weighted scores, these or the raw scores give student
 * averages, and averages give letter grades. Test averages come from the percentages. After a
 * change the stages must therefore run in that order, or later results rest on old values. Ranges
 * of students and tests are clipped to the table's slots.
 */
#include "logic/marks/marks_calculator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "logic/marks/letter_grades.h"
#include "logic/marks/whole_number.h"

// Single-precision steps must round every intermediate result to float; a target that
// evaluates float expressions in wider registers would give other marks.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round every step to float");

namespace svnx {

namespace {

constexpr int LAST_STUDENT_SLOT = STUDENT_SLOTS - 1;
constexpr int LAST_TEST_SLOT = TEST_SLOTS - 1;

// floor(value + 0.5) in single precision, as a whole percent (saturated to 16 bits).
std::int16_t roundHalfUp(float value) {
    // The sum is stored as a float before floor sees it, which fixes the rounding step: 79.5
    // becomes 80 and 79.25 becomes 79.
    const float shifted = value + 0.5f;
    return saturatingWhole<std::int16_t>(std::floor(shifted));
}

// floor(value + 0.5) in double precision, as a whole percent (saturated to 16 bits).
std::int16_t roundHalfUp(double value) {
    const double shifted = value + 0.5;
    return saturatingWhole<std::int16_t>(std::floor(shifted));
}

// An inclusive range clipped to slots 1..last of a table.
struct SlotRange {
    int first;
    int last;
};

// A range wholly outside the table comes back with first above last, so the callers' loops do
// nothing.
SlotRange clip(int first, int last, int lastSlot) {
    return {std::max(first, 1), std::min(last, lastSlot)};
}

}  // namespace

std::int16_t percentageOf(float rawScore, std::int16_t maxScore) {
    // Matched exactly, ahead of the range test, so an excused score keeps its own code wherever it
    // lies relative to NO_SCORE.
    if (rawScore == EXCUSED) return EXCUSED_PERCENT;
    if (rawScore <= NO_SCORE) return NO_SCORE_PERCENT;
    // Scores count only on a test with a maximum; this also keeps the division defined.
    if (maxScore < 1) return NO_SCORE_PERCENT;
    // Dividing first and multiplying after is part of the result, as each step rounds: 15 of 20
    // gives 0.75, then 75. Another order could tip a mark that lies near a half.
    const float ratio = rawScore / static_cast<float>(maxScore);
    return roundHalfUp(ratio * 100.0f);
}

float weightedContributionOf(std::int16_t percent, float weight) {
    // The -1 means "no contribution"; a real 0 must stay distinct from it, because
    // StudentAverageRun::add counts a 0 as a scored test.
    if (percent <= NO_SCORE_PERCENT) return -1.0f;
    const float product = static_cast<float>(percent) * weight;
    return product / 100.0f;
}

// The weighting mode is read once, here, and holds for the whole run. The record is kept by
// pointer and must outlive the run.
StudentAverageRun::StudentAverageRun(const ClassRecord& record, int student)
    : record_(&record), student_(student), weighted_(isWeightedMode(record)) {}

// Adds one test to the sums. The slot is not checked, and a test added twice counts twice.
void StudentAverageRun::add(int test) {
    if (weighted_) {
        // Takes the stored contribution, so computeWeightedScores must have run since the last
        // change to a score or weight. The other branch reads raw scores and needs no earlier
        // stage.
        const float contribution = record_->weightedScores(student_, test);
        // A scored test counts even at weight 0; it then adds nothing.
        if (contribution > -1.0f) {
            ++counted_;
            weights_ = weights_ + record_->tests[test].weight;
            contributions_ = contributions_ + contribution;
        }
    } else {
        const float score = record_->rawScores(student_, test);
        // As with percentages, scores count only on a test with a maximum.
        if (score >= 0.0f && record_->tests[test].maxScore >= 1) {
            raw_ = raw_ + score;
            marks_ += record_->tests[test].maxScore;
        }
    }
}

std::int16_t StudentAverageRun::average() const {
    if (weighted_) {
        // The second test prevents a division by zero when the scored tests all have weight 0.
        if (counted_ == 0 || weights_ == 0.0f) return NO_VALUE;
        // Divides by the weights of the scored tests only, so a missing test does not pull the
        // average down: 80 at weight 25 and 90 at weight 50 contribute 20 and 45, and 65 / 0.75
        // rounds to 87.
        const float fraction = weights_ / 100.0f;
        return roundHalfUp(contributions_ / fraction);
    }
    if (marks_ < 1) return NO_VALUE;
    const float ratio = raw_ / static_cast<float>(marks_);
    // The ratio is single precision but the scaling is double, unlike in percentageOf. Making the
    // two alike could change averages that lie close to a half.
    return roundHalfUp(static_cast<double>(ratio) * 100.0);
}

// Goes through the tests in slot order; float sums depend on the order, so another one could give
// a slightly different result.
std::int16_t studentAverageOf(const ClassRecord& record, int student, int lastTest) {
    lastTest = std::min(lastTest, LAST_TEST_SLOT);
    StudentAverageRun run(record, student);
    for (int t = 1; t <= lastTest; ++t) run.add(t);
    return run.average();
}

std::int16_t testAverageOf(const ClassRecord& record, int test) {
    // Limits the loop to the students online, and to the table size if the stored count is larger.
    const int lastOnline = std::min<int>(record.onlineCount, MAX_ONLINE);
    int counted = 0;
    // Percentages reach 900, so 90 of them overflow 16 bits; the sum is kept in 32.
    std::int32_t sum = 0;
    for (int s = 1; s <= lastOnline; ++s) {
        const std::int16_t percent = record.percentScores(s, test);
        if (percent > NO_SCORE_PERCENT) {
            ++counted;
            sum += percent;
        }
    }
    if (counted == 0) return NO_VALUE;
    return roundHalfUp(static_cast<float>(sum) / static_cast<float>(counted));
}

void computePercentages(ClassRecord& record, int test, int firstStudent, int lastStudent) {
    if (test < 1 || test > LAST_TEST_SLOT) return;
    const auto [first, last] = clip(firstStudent, lastStudent, LAST_STUDENT_SLOT);
    // Read once for the loop; percentageOf handles a maximum below 1, so those students get the
    // no-score code.
    const std::int16_t maxScore = record.tests[test].maxScore;
    for (int s = first; s <= last; ++s) {
        record.percentScores(s, test) = percentageOf(record.rawScores(s, test), maxScore);
    }
}

// Works from the stored percentages, so computePercentages must come first for the same test and
// students.
void computeWeightedScores(ClassRecord& record, int test, int firstStudent, int lastStudent) {
    if (test < 1 || test > LAST_TEST_SLOT) return;
    const auto [first, last] = clip(firstStudent, lastStudent, LAST_STUDENT_SLOT);
    const float weight = record.tests[test].weight;
    for (int s = first; s <= last; ++s) {
        record.weightedScores(s, test) =
            weightedContributionOf(record.percentScores(s, test), weight);
    }
}

// In weighted mode the weighted scores must be up to date first. Tests past `testCount` are left
// out even if their slots hold scores.
void computeStudentAverages(ClassRecord& record, int firstStudent, int lastStudent) {
    const auto [first, last] = clip(firstStudent, lastStudent, LAST_STUDENT_SLOT);
    for (int s = first; s <= last; ++s) {
        record.students[s].average = studentAverageOf(record, s, record.testCount);
    }
}

void computeLetterGrades(ClassRecord& record, const SetupRecord& setup, int firstStudent,
                         int lastStudent) {
    const auto [first, last] = clip(firstStudent, lastStudent, LAST_STUDENT_SLOT);
    for (int s = first; s <= last; ++s) {
        // When no grade holds the average, the letter stored before stays as it is.
        if (auto grade = letterGradeOf(setup, record.students[s].average)) {
            record.letterGrades[s] = std::move(*grade);
        }
    }
}

void computeTestAverages(ClassRecord& record, int firstTest, int lastTest) {
    const auto [first, last] = clip(firstTest, lastTest, LAST_TEST_SLOT);
    for (int t = first; t <= last; ++t) record.tests[t].average = testAverageOf(record, t);
}

void computeTotalMarks(ClassRecord& record, int firstTest, int lastTest) {
    // A reversed range leaves the stored total alone, while a range that clipping empties sets it
    // to 0. Otherwise the total is replaced by the sum over this range, not added to.
    if (firstTest > lastTest) return;
    const auto [first, last] = clip(firstTest, lastTest, LAST_TEST_SLOT);
    std::int32_t total = 0;
    for (int t = first; t <= last; ++t) {
        if (record.tests[t].maxScore > 0) total += record.tests[t].maxScore;
    }
    record.totalMarks = total;
}

// Rounds to one decimal place, halves upward: 33.34 becomes 333.4, then 333.9, then 333 and so
// 33.3. This keeps small float errors from building up over repeated changes.
float roundTotalWeight(float total) {
    const float tenths = total * 10.0f;
    const float shifted = tenths + 0.5f;
    return std::floor(shifted) / 10.0f;
}

// Updates the total without going through the tests again: 100 with a weight changed from 25 to 30
// gives 105. The old weight must be the one already counted in the total.
float totalWeightAfterChange(float total, float oldWeight, float newWeight) {
    const float without = total - oldWeight;
    return roundTotalWeight(without + newWeight);
}

float totalWeightAfterDelete(float total, float deletedWeight) {
    float remaining = total - deletedWeight;
    // A total smaller than the deleted weight would otherwise give a negative result; 10 less 12
    // yields 0.
    if (remaining < 0.0f) remaining = 0.0f;
    return roundTotalWeight(remaining);
}

}  // namespace svnx
