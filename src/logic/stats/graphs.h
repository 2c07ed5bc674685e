// The figures of the graphs: which item the Edit screens' cursor stands on and whether it can
// be graphed, a student's cumulative average against the class without that student, the
// window of tests a student graph shows, the frequency counts and statistics of a test's
// marks or of the class's student averages, paging from one item to the next, and the same
// figures after a trial rescaling of the marks (score_adjustment.h). The graphs only read the
// class record: nothing here changes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/edit/edit_navigation.h"
#include "logic/stats/class_statistics.h"
#include "logic/stats/score_adjustment.h"

namespace svnx {

enum class GraphKind { Student = 1, Test = 2, Class = 3 };

struct GraphItem {
    GraphKind kind = GraphKind::Class;
    int item = 0;  // student or test slot; 0 for the class
    bool operator==(const GraphItem&) const = default;
};

// The item under the cursor of the screen shown: the entry of a list line (a test on the
// Student screen, a student on the Test screen), the item a header shows (the current student
// on the Student screen, the current test on the Test screen), or the class on the class cell.
GraphItem graphItemUnderCursor(const EditNavigation& nav);

// The lines of the message that refuses to graph an item, in the order the checks are made;
// nothing when the item can be graphed.
std::optional<std::vector<std::string_view>> graphRefusal(const ClassRecord& record,
                                                          const GraphItem& item);

// --- Student graph ------------------------------------------------------------------------

// S(0..tests): the student's cumulative average after each test; C(0..tests): the class's
// cumulative average without the student after each test (weighted, -1 while no test has
// weight yet). Both start at 0; a test that adds nothing keeps the value before it.
struct StudentSeries {
    std::vector<std::int16_t> student;
    std::vector<std::int16_t> classWithout;
};
StudentSeries studentSeries(const ClassRecord& record, int student);

// A student graph shows at most this many tests at once.
inline constexpr int GRAPH_WINDOW_TESTS = 21;

// The tests a student graph shows, first..last; the last 21 when there are more.
struct TestWindow {
    int first = 1;
    int last = 0;
    int tests = 0;
    bool scrollable() const { return tests > GRAPH_WINDOW_TESTS; }
    bool earlierExist() const { return first > 1; }
    bool laterExist() const { return last < tests; }
    bool operator==(const TestWindow&) const = default;
};
TestWindow openingWindow(int tests);
// One test earlier or later; false (and nothing moved) when there is none.
bool scrollWindow(TestWindow& window, bool earlier);

// The change of both series over the trend period up to the last test shown. `shown` is false
// when the period is not below the number of tests; the changes are nothing when the period
// reaches back before the first test.
struct WindowTrend {
    bool shown = false;
    std::optional<int> classChange;
    std::optional<int> studentChange;
};
WindowTrend windowTrend(const StudentSeries& series, const TestWindow& window, int trendPeriod);

// Characters of a bar for a value: one per two percentage points, halves up; none below 0.
int barLength(int value);

// --- Frequency graphs ----------------------------------------------------------------------

inline constexpr int INTERVALS = 10;

// Counts over a value list: intervals 1..10 (0-9, 10-19, ... 80-89, 90 and above), the values
// without a value (below 0), and those below the passing percentage.
struct FrequencyCounts {
    std::array<int, INTERVALS + 1> interval{};  // slot 0 unused
    int noValue = 0;
    int failing = 0;
    int scores = 0;  // values of 0 or more
};
FrequencyCounts frequencyCounts(PercentList values, int passMark);

// What a frequency graph shows: the counts and the statistics panel. Every figure is nothing
// where it does not exist.
struct FrequencyStats {
    FrequencyCounts counts;
    std::optional<int> average;  // whole percent
    std::optional<int> medianTenths;
    std::optional<int> range;
    std::optional<int> sdTenths;
    std::optional<int> failingTenths;
    int failingCount = 0;
    std::optional<int> coefficientThousandths;  // test graphs only
};

// The value list of a graph, by online student slot 1..online count (slot 0 unused): the
// test's percentages or the students' averages.
std::vector<std::int16_t> graphValues(const ClassRecord& record, const GraphItem& item);

// The figures of a test or class graph of the unadjusted marks.
FrequencyStats frequencyStats(const ClassRecord& record, const SetupRecord& setup,
                              const GraphItem& item);

// The same figures after every value is rescaled to the new SD and average: counts, failing
// share, median and range (and a test's coefficient) of the adjusted values; the average and
// SD shown are the requested ones.
FrequencyStats adjustedFrequencyStats(const ClassRecord& record, const SetupRecord& setup,
                                      const GraphItem& item, const FrequencyStats& unadjusted,
                                      const Adjustment& adjustment);

// The adjusted value list (slot 0 unused); values without a value stay as they are.
std::vector<std::int16_t> adjustedValues(const std::vector<std::int16_t>& values,
                                         const FrequencyStats& unadjusted,
                                         const Adjustment& adjustment);

// --- Paging --------------------------------------------------------------------------------

// Whether PgUp and PgDn may stop on an item: a student with an average, a test with an
// average and a maximum score.
bool graphable(const ClassRecord& record, const GraphItem& item);

// The next (forward) or previous graphable item of the same kind, wrapping round the list;
// the item itself when no other can be graphed. A class graph does not page.
GraphItem pagedItem(const ClassRecord& record, const GraphItem& item, bool forward);

}  // namespace svnx
