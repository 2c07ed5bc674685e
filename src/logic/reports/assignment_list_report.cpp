/*
 * Builds one plan from the class record, then prints it through a ReportWriter as one condensed
 * line per test. The header, the rows and the totals read the same plan, so they agree on whether
 * the weight column exists and on how many tests and students count. Each copy runs from the
 * header through the tests to the totals, with a dashed line and a new header at every page break.
 * The writer is asked before each test whether to go on, and a refusal ends the report at once.
 */
#include "logic/reports/assignment_list_report.h"

#include <algorithm>
#include <vector>

#include "logic/reports/listing_pages.h"
#include "logic/stats/class_statistics.h"
#include "logic/text/decimal_text.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

// A page breaks after tests 45, 90 and so on, unless that test is the last: with exactly 45 tests
// the totals follow on the first page.
constexpr int TESTS_PER_PAGE = 45;

// Holds the record by reference, so it must not outlive it. The two counts are the upper bounds of
// loops that start at 1.
struct AssignmentList {
    const ClassRecord& record;
    ReportPage page;
    bool weighted = false;
    int tests = 0;
    int students = 0;
};

// The title widths must match the fields of printTest. "Assignment" with its gap of three takes 13
// characters, the name field of 12 plus a blank; the description title takes 22 + 21 + 3 = 46.
void printHeader(ReportWriter& out, const AssignmentList& l) {
    const PrinterControlSet& codes = l.page.codes;
    printSchoolLine(out, l.page);
    printTitleBlock(out, l.page);
    out.text(l.page.margin);
    out.control(codes.condensedOn);
    auto column = [&](std::string_view title, bool last) {
        out.control(codes.underlineOn);
        out.text(title);
        out.control(codes.underlineOff);
        // The gap is sent after underlining ends, so the rule stops with the title.
        if (!last) out.text(PAD3);
    };
    column("Assignment", false);
    column("Assignment Description" + blankRun(21), false);
    column("Date    ", false);
    column("Max", false);
    if (l.weighted) column("Wgt%", false);
    column("TAvg", false);
    column("S.D.", true);
    out.control(codes.condensedOff);
    out.lineEnd();
}

// The standard deviation of the test's percentages about its average, over the online
// students; "*" when no student has a percentage on it.
std::string deviationText(const AssignmentList& l, int test) {
    std::vector<std::int16_t> percents;
    for (int s = 1; s <= l.students; ++s) percents.push_back(l.record.percentScores(s, test));
    // The average stored with the test is handed over as the centre; it is not worked out again
    // from these percentages.
    const auto tenths = standardDeviationTenths(percents, l.record.tests[test].average);
    return tenths ? scaledText(*tenths, 1) : "*";
}

void printTest(ReportWriter& out, const AssignmentList& l, int t) {
    const TestEntry& test = l.record.tests[t];
    // A maximum below 1 prints as a star already padded to three characters, so the columns after
    // it stay in place.
    std::string line = padRight(test.name, 12) + " " + padRight(test.description, 46) +
                       padRight(test.date, 8) + std::string(PAD3) +
                       (test.maxScore < 1 ? "  *" : padLeft(intText(test.maxScore), 3)) +
                       std::string(PAD3);
    if (l.weighted) line += padLeft(singleText(test.weight), 4) + std::string(PAD3);
    line += padLeft(test.average < 0 ? "*" : intText(test.average), 4) + std::string(PAD3) +
            padLeft(deviationText(l, t), 4);
    out.text(l.page.margin);
    out.control(l.page.codes.condensedOn);
    out.text(line);
    out.control(l.page.codes.condensedOff);
    out.lineEnd();
}

void printTotals(ReportWriter& out, const AssignmentList& l, const SetupRecord& setup) {
    const PrinterControlSet& codes = l.page.codes;
    // The count is padded so that the total ends under its own column: 67 + 6 = 73, the right edge
    // of "Max", or 76 + 4 = 80, the right edge of "Wgt%".
    std::string line = padRight(intText(static_cast<std::int16_t>(l.tests)) + " Assignment(s)",
                                l.weighted ? 76 : 67);
    line += l.weighted ? padLeft(singleText(l.record.totalWeight), 4)
                       : padLeft(longText(l.record.totalMarks), 6);
    std::vector<std::int16_t> averages;
    for (int s = 1; s <= l.students; ++s) averages.push_back(l.record.students[s].average);
    const auto average = averageAndFailing(averages, setup.passMark);
    const std::string classAverage = average ? intText(average->average) : "*";
    out.text(l.page.margin);
    out.control(codes.condensedOn);
    // Blanks and average together make seven characters, the gap of three and the four of "TAvg",
    // so "72" gets five blanks. They go out before underlining starts, which leaves only the
    // figure underlined.
    out.text(line + blankRun(7 - static_cast<int>(classAverage.size())));
    out.control(codes.underlineOn);
    out.text(classAverage);
    out.control(codes.underlineOff);
    out.text(l.weighted ? "  [Weighted Average]" : "  [Average By Total Marks]");
    out.control(codes.condensedOff);
    out.lineEnd();
}

}  // namespace

ReportEnd printAssignmentList(const ClassRecord& record, const SetupRecord& setup,
                              const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    AssignmentList l{record, reportPageFor(record, setup, job, LISTING_MARGIN), false, 0, 0};
    l.weighted = record.totalWeight > 0.0f;
    // Keeps the test loop within 1..MAX_TESTS whatever count the record holds.
    l.tests = std::clamp<int>(record.testCount, 0, MAX_TESTS);
    l.students = listedStudents(record);
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        printHeader(out, l);
        for (int t = 1; t <= l.tests; ++t) {
            // Leaving here skips the totals, the form feed and endCopy of the current copy.
            if (!out.groupDone()) return out.end();
            printTest(out, l, t);
            const bool last = t == l.tests;
            if (!last && t % TESTS_PER_PAGE != 0) continue;
            out.text(l.page.margin + std::string(65, '-'));
            out.lineEnd();
            if (!last) {
                out.lineEnd();
                printContinued(out, l.page);
                startNextPage(out);
                printHeader(out, l);
            }
        }
        // Stands outside the test loop, so a class without tests still gets its totals line below
        // the header.
        printTotals(out, l, setup);
        out.formFeed();
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
