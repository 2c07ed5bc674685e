// What the Edit screens recompute after each kind of change, in the order the marks depend
// on each other: percentage, weighted contribution, student average, letter grade; test
// averages from percentages only. "Online" is slots 1..onlineCount, "offline" slots
// 91..90+offlineCount. None of these sets changesMade: that is the caller's, as for any edit.
#pragma once

#include <cstdint>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"

namespace svnx {

// The Edit screens open: letter grades of the online students from their stored averages,
// total marks over all tests, then test by test the percentages and weighted contributions of
// the online and the offline students. Stored student and test averages are kept as loaded.
void recalculateAll(ClassRecord& record, const SetupRecord& setup);

// Derives every mark from the raw scores alone, stored averages included: total marks,
// percentages, weighted contributions, every student's average and letter grade (online and
// offline) and every test average. For building a class outside the Edit screens.
void deriveAllMarks(ClassRecord& record, const SetupRecord& setup);

// One student's percentage, weighted contribution, average and letter grade after the raw
// score on a test changed (each cell of a Ctrl-Enter fill; the test average follows once).
void recalculateStudentOnTest(ClassRecord& record, const SetupRecord& setup, int student, int test);

// A raw score changed: the student's marks as above, then the test's average.
void recalculateAfterScoreChange(ClassRecord& record, const SetupRecord& setup, int student,
                                 int test);

// The weight of a test changed: weighted contributions on it, averages and letter grades of
// the online, then the offline students.
void recalculateAfterWeightChange(ClassRecord& record, const SetupRecord& setup, int test);

// Stores a new weight for a test, keeps the running total weight (rounded to one decimal) and
// recalculates as above. The caller has already checked the total against 100.
void changeTestWeight(ClassRecord& record, const SetupRecord& setup, int test, float newWeight);

// The maximum score of a test changed: percentages and weighted contributions on it, averages
// and letter grades of the online, then the offline students; then the test's average.
void recalculateAfterMaxScoreChange(ClassRecord& record, const SetupRecord& setup, int test);

// Stores a new maximum (1 or more) for a test, adjusts totalMarks (less the old maximum when it
// was 1 or more, plus the new one) and recalculates as above.
void changeMaxScore(ClassRecord& record, const SetupRecord& setup, int test,
                    std::int16_t newMaxScore);

// Before a test's column is removed: totalMarks loses its maximum (when both are above 0) and
// the total weight loses its weight (never below 0, rounded).
void removeTestFromTotals(ClassRecord& record, int test);

// After a test was deleted and the later tests moved up: averages and letter grades of the
// online, then the offline students.
void recalculateAfterTestDeleted(ClassRecord& record, const SetupRecord& setup);

// After a student was deleted or moved offline: the averages of all tests.
void recalculateAfterStudentRemoved(ClassRecord& record);

// After a student was moved online: the averages of all tests, the online letter grades.
void recalculateAfterStudentMovedOnline(ClassRecord& record, const SetupRecord& setup);

}  // namespace svnx
