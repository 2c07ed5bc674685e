/*
 * Empties a class record in place, its options deciding what survives. Scores and test entries are
 * wiped in every case, while the roster, attendance and averages go or stay by option. Forwarded
 * averages outlive the wipe together with the test count and totals, and buildForwardedTest
 * receives the record in that state, so it has to run last.
 */
#include "logic/classfile/class_record.h"

#include "logic/marks/trends.h"

namespace svnx {

void clearClassRecord(ClassRecord& r, const ClearOptions& options) {
    const bool keepRoster = options.keepRoster;
    const bool forwardAverages = keepRoster && options.forwardAverages;
    const bool keepAttendance = keepRoster && options.keepAttendance;
    if (!keepRoster) {
        r.onlineCount = 0;
        r.offlineCount = 0;
    }
    // Both are read before the wipe, because className is cleared next and testCount may be zeroed
    // before the forwarding step needs them.
    const std::string oldClassName = r.className;
    const bool hadTests = r.testCount > 0;
    r.className.clear();

    r.rawScores.fillSlots(NO_SCORE);
    r.weightedScores.fillSlots(-1.0f);
    r.percentScores.fillSlots(NO_SCORE_PERCENT);
    for (int t = 1; t < TEST_SLOTS; ++t) {
        TestEntry& test = r.tests[t];
        test.average = NO_VALUE;
        test.maxScore = NO_VALUE;
        test.weight = 0.0f;
        test.name.clear();
        test.description.clear();
        test.date.clear();
    }
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        StudentEntry& student = r.students[s];
        if (!keepRoster) {
            student.name.clear();
            student.category1.clear();
            student.category2.clear();
        }
        if (!keepAttendance) {
            student.absences = 0;
            student.unauthorisedAbsences = 0;
            student.lates = 0;
        }
    }
    if (!keepRoster) r.courseDescription.clear();
    // Skipped when averages are forwarded, since clearing them here would leave nothing to carry
    // over.
    if (!keepRoster || !forwardAverages) {
        for (int s = 1; s < STUDENT_SLOTS; ++s) {
            r.students[s].average = NO_VALUE;
            r.letterGrades[s].clear();
        }
        r.totalWeight = 0.0f;
        r.testCount = 0;
        r.totalMarks = 0;
    }
    if (keepRoster && forwardAverages && hadTests)
        buildForwardedTest(r, oldClassName, options.today);
}

}  // namespace svnx
