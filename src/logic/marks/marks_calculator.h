// The marks calculator: the one place that turns raw scores into percentages, weighted
// contributions, student and test averages, letter grades and the class's total marks.
//
// Arithmetic is exact IEEE: "single" steps are done in float with every intermediate result
// rounded to float, "double" steps in double. Every rounding adds 0.5 and takes the floor, so
// halves round up. The calculator keeps no state; everything lives in the class record.
//
// The range operations take inclusive slot ranges (a first slot above the last does nothing);
// slot numbers outside the record's tables are clipped to them.
#pragma once

#include <cstdint>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"

namespace svnx {

// Weighted averaging while any test carries weight; averaging by total marks otherwise.
inline bool isWeightedMode(const ClassRecord& record) {
    return record.totalWeight > 0.0f;
}

// --- The single-value rules -------------------------------------------------------------

// Whole percentage of a raw score: EXCUSED_PERCENT for an excused mark, NO_SCORE_PERCENT for
// no score, otherwise floor(raw / max * 100 + 0.5) in single precision (above 100 for a raw
// score above the maximum). A test without a maximum (below 1) gives no percentage.
std::int16_t percentageOf(float rawScore, std::int16_t maxScore);

// Weighted contribution of a percentage on a test: percent * weight / 100 in single precision,
// or -1.0 for no score or excused.
float weightedContributionOf(std::int16_t percent, float weight);

// Average of one student over tests 1..lastTest, in the class's present averaging mode, or
// NO_VALUE when the student has none. Reads percentages and weighted contributions (weighted
// mode) or raw scores and maxima (total-marks mode, where only tests with a maximum of 1 or
// more count); writes nothing.
std::int16_t studentAverageOf(const ClassRecord& record, int student, int lastTest);

// A student's average built up one test at a time: after add() of tests 1..n in order,
// average() is studentAverageOf(record, student, n), bit for bit (it is the same sum, taken
// in the same order). For work that needs the average over each prefix of the tests.
class StudentAverageRun {
  public:
    StudentAverageRun(const ClassRecord& record, int student);
    void add(int test);
    std::int16_t average() const;

  private:
    const ClassRecord* record_;
    int student_;
    bool weighted_;
    int counted_ = 0;
    float weights_ = 0.0f;        // weighted mode
    float contributions_ = 0.0f;  // weighted mode
    float raw_ = 0.0f;            // total-marks mode
    std::int32_t marks_ = 0;      // total-marks mode
};

// Average of a test over the online students, or NO_VALUE when none has a percentage.
std::int16_t testAverageOf(const ClassRecord& record, int test);

// --- The range operations ------------------------------------------------------------------

void computePercentages(ClassRecord& record, int test, int firstStudent, int lastStudent);
void computeWeightedScores(ClassRecord& record, int test, int firstStudent, int lastStudent);
// Student averages over tests 1..testCount.
void computeStudentAverages(ClassRecord& record, int firstStudent, int lastStudent);
// Letter grade of each student's average; "*" without an average; unchanged when the
// letter-grade table has no grade for the average.
void computeLetterGrades(ClassRecord& record, const SetupRecord& setup, int firstStudent,
                         int lastStudent);
void computeTestAverages(ClassRecord& record, int firstTest, int lastTest);
// totalMarks = the sum of the maxima above 0 of the tests in the range.
void computeTotalMarks(ClassRecord& record, int firstTest, int lastTest);

// --- The running total weight ----------------------------------------------------------------

// floor(total * 10 + 0.5) / 10 in single precision.
float roundTotalWeight(float total);
// The total after a test's weight changes from oldWeight to newWeight, rounded.
float totalWeightAfterChange(float total, float oldWeight, float newWeight);
// The total after a test of the given weight is deleted: never below 0, rounded.
float totalWeightAfterDelete(float total, float deletedWeight);

}  // namespace svnx
