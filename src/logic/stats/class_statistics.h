// The class-wide statistics of a gradebook, computed afresh from the class record over the
// online students only. The list statistics (average with failing share, median with range,
// standard deviation) work on any list of whole percentages, so the graphs apply them to one
// test's percentages as well as to the student averages. Nothing here changes the record.
//
// Values kept to one or three decimals are held exactly as whole tenths or thousandths
// (23.6 is 236 tenths, .452 is 452 thousandths); every rounding adds 0.5 and takes the floor.
// A statistic that does not exist is nullopt, and every division is guarded by it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/classfile/slot_table.h"
#include "logic/edit/attendance.h"

namespace svnx {

// A run of whole percentages; an entry below 0 has no value and every statistic skips it.
using PercentList = std::span<const std::int16_t>;

// Percentages indexed by online student slot 1..90 (slot 0 unused), as one test's column.
using StudentPercents = SlotTable<std::int16_t, MAX_ONLINE + 1>;

// --- The list statistics ----------------------------------------------------------------

struct AverageAndFailing {
    std::int16_t average = 0;  // whole percent
    int failingCount = 0;      // values below the passing percentage
    int failingTenths = 0;     // their share of the values, in tenths of a percent
};

// Nothing when no value is 0 or more, or when the values add up to 0. Values are summed in
// 32 bits (averages reach 900, so 90 of them pass 16 bits).
std::optional<AverageAndFailing> averageAndFailing(PercentList values, int passMark);

struct MedianAndRange {
    int medianTenths = 0;  // the middle value, or the mean of the middle two (may end in .5)
    int range = 0;         // largest - smallest
    int failingCount = 0;  // values below the passing percentage
    // The values of 0 or more sorted ascending: the work list the graphs read.
    std::vector<std::int16_t> sorted;

    int smallest() const { return sorted.front(); }
    int largest() const { return smallest() + range; }
};

// Nothing when no value is 0 or more.
std::optional<MedianAndRange> medianAndRange(PercentList values, int passMark);

// The population standard deviation about the given whole-percent mean (not the exact mean),
// in tenths. The mean is taken as given, also NO_VALUE (-1) for a list whose average does not
// exist. Nothing when no value is 0 or more.
std::optional<int> standardDeviationTenths(PercentList values, int mean);

// --- Correlation ----------------------------------------------------------------------------

// The percentages of the online students on a test, by student slot; slots beyond the online
// count hold NO_SCORE_PERCENT.
StudentPercents testPercentages(const ClassRecord& record, int test);

// Pearson's r, in thousandths, between the percentages on `test` (from `percents`, by student
// slot) and the students' averages over the tests before it. Nothing for test 1; for tests 2
// and 3 unless test 1 is the carried-forward "So.Far" column; when the test's average is not
// above 0; when any online student has no average over the earlier tests; when no student has
// a score on the test; or when either side does not vary. Students with no score or excused on
// the test are left out. The earlier averages are worked out aside: the record is only read.
std::optional<int> testCorrelationThousandths(const ClassRecord& record, int test,
                                              const StudentPercents& percents);

// The mean, in thousandths, of the coefficients of tests 1..testCount that exist. Before each
// test, `abandon(test)` is asked whether to stop (a key was pressed); stopping gives nothing at
// once. Nothing as well when no coefficient exists or their sum is not above 0.
std::optional<int> averageCorrelationThousandths(const ClassRecord& record,
                                                 const std::function<bool(int)>& abandon);

// --- The rest of the class summary ---------------------------------------------------------

// The change of the class's cumulative average (built from the test averages) over the last
// `trendPeriod` tests, in percentage points. Nothing with fewer than trendPeriod + 1 tests, a
// period below 1, or when either end of the period has no cumulative average.
std::optional<int> classTrend(const ClassRecord& record, int trendPeriod);

struct NoScoreCounts {
    int noScores = 0;  // raw scores of -1 over the online students and the tests
    int excused = 0;   // raw scores of -2
    int percent = 0;   // no scores as a whole percent of every online mark; 0 without marks
};

NoScoreCounts noScoreCounts(const ClassRecord& record);

// Unauthorised absences as a share of all absences, in tenths of a percent; only when there
// are absences and the unauthorised ones do not exceed them.
std::optional<int> unauthorisedShareTenths(const AttendanceTotals& totals);

// Everything the Class Stats window shows except the average correlation coefficient, in the
// order it computes them: average and failing, median and range, and the standard deviation,
// all on the online students' averages (the deviation about the class average, or about -1
// when there is none).
struct ClassStatistics {
    int onlineCount = 0;
    int offlineCount = 0;
    int testCount = 0;
    std::optional<AverageAndFailing> average;
    std::optional<MedianAndRange> median;  // nothing for a class without tests
    std::optional<int> standardDeviationTenths;
    std::optional<int> trend;
    NoScoreCounts noScores;
    AttendanceTotals attendance;
    std::optional<int> unauthorisedShareTenths;
};

ClassStatistics classStatistics(const ClassRecord& record, const SetupRecord& setup);

}  // namespace svnx
