/*
 * Lists each student's missing tests beside the current average and the average recomputed with
 * zeros. For each copy printMissingAssignments gathers the missing test numbers of one student at
 * a time, starts a new page if they would not fit, and hands them to printStudent. The Layout
 * built at the start carries the report's choices to the printing helpers, and its two flags also
 * decide the line counts used for paging. Without descriptions beside the tests, a key on separate
 * pages follows the students. Students and tests are numbered from 1.
 */
#include "logic/reports/missing_assignments_report.h"

#include <algorithm>
#include <vector>

#include "logic/reports/listing_pages.h"
#include "logic/text/decimal_text.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr int NAME_WIDTH = 24;
constexpr int TEST_NAME_WIDTH = 14;
constexpr int MOST_MISSING = 38;  // a student with more is left out
constexpr int PAGE_LINES = 63;
constexpr int KEY_TESTS_PER_PAGE = 45;

// Weights and raw scores are kept to one decimal: summed as whole tenths they add exactly.
// Rounded to the nearest whole tenth, halves away from zero (the part cut off is exact).
std::int64_t tenths(float value) {
    // Widening to double before multiplying keeps the product exact, since a float's 24
    // significant bits times 10 fit easily. A value of 2.5 gives 25.
    const double scaled = static_cast<double>(value) * 10.0;
    std::int64_t whole = static_cast<std::int64_t>(scaled);
    const double rest = scaled - static_cast<double>(whole);
    if (rest >= 0.5) ++whole;
    if (rest <= -0.5) --whole;
    return whole;
}

// Both the list of missing tests and the recomputed average go through this check, so a test
// without a maximum counts in neither.
bool hasMaximum(const TestEntry& test) {
    return test.maxScore >= 1;
}

// Keeps references to the record, the setup and the job, so it must not outlive the arguments of
// the call that builds it.
struct Layout {
    const ClassRecord& record;
    const SetupRecord& setup;
    const ReportJob& job;
    ReportPage page;
    bool descriptions;
    bool headingsPerStudent;
};

void underlined(ReportWriter& out, const PrinterControlSet& codes, std::string_view text) {
    out.control(codes.underlineOn);
    out.text(text);
    out.control(codes.underlineOff);
}

void printColumnHeadings(ReportWriter& out, const Layout& l) {
    const PrinterControlSet& codes = l.page.codes;
    // The margin goes out before condensed print is switched on, so it keeps its normal width and
    // lines up with the rest of the page.
    out.text(l.page.margin);
    if (l.descriptions) out.control(codes.condensedOn);
    out.text(blankRun(NAME_WIDTH));
    underlined(out, codes, "Assignments");
    out.text("  ");
    underlined(out, codes, "Current Avg");
    out.text("  ");
    underlined(out, codes, "With Zeros");
    if (l.descriptions) {
        out.text("  ");
        underlined(out, codes, "Assignment Description");
        out.control(codes.condensedOff);
    }
    out.lineEnd();
    // This empty line is the one that makes the header 13 lines instead of 12 in the paging count.
    if (!l.headingsPerStudent) out.lineEnd();
}

void printPageHeader(ReportWriter& out, const Layout& l) {
    printSchoolLine(out, l.page);
    printTitleBlock(out, l.page);
    printColumnHeadings(out, l);
}

// Prints one line per missing test; the name and both averages stand on the first line only.
// `missing` must not be empty, because the name gets its line end inside the loop.
void printStudent(ReportWriter& out, const Layout& l, int student,
                  const std::vector<int>& missing) {
    const PrinterControlSet& codes = l.page.codes;
    out.text(l.page.margin);
    if (l.descriptions) out.control(codes.condensedOn);
    out.text(withLeader(printedStudentName(l.record, l.setup, l.job.useStudentNumber, student),
                        NAME_WIDTH));
    out.control(codes.condensedOff);
    bool first = true;
    for (const int t : missing) {
        const TestEntry& test = l.record.tests[t];
        if (!first) {
            out.text(l.page.margin);
            if (l.descriptions) out.control(codes.condensedOn);
            // Blanks take the place of the name, so further tests line up under the first.
            out.text(blankRun(NAME_WIDTH));
        }
        if (l.descriptions) out.control(codes.condensedOn);
        std::string line = "  " + padRight(test.name, TEST_NAME_WIDTH);
        if (first) {
            const std::int16_t average = l.record.students[student].average;
            line += padLeft(average < 0 ? "*" : intText(average), 4) + blankRun(9) +
                    padLeft(averageWithZeros(l.record, student), 4);
        }
        out.text(line);
        if (l.descriptions) {
            // The averages on the first line take 4 + 9 + 4 = 17 characters, so 5 blanks there and
            // 22 on the other lines start the descriptions in the same column.
            out.text(blankRun(first ? 5 : 22) + test.description);
            out.control(codes.condensedOff);
        }
        out.lineEnd();
        first = false;
    }
    // Either branch ends the student with one line, a dashed rule or an empty one, which is the 1
    // added to the missing tests in the paging sum.
    if (l.headingsPerStudent) {
        out.control(codes.condensedOff);
        out.text(l.page.margin);
        out.control(codes.condensedOn);
        out.text(std::string(112, '-'));
        out.control(codes.condensedOff);
        out.lineEnd();
    } else {
        out.lineEnd();
    }
}

void printKeyHeader(ReportWriter& out, const Layout& l) {
    const PrinterControlSet& codes = l.page.codes;
    printSchoolLine(out, l.page);
    printTitleBlock(out, l.page);
    out.text(l.page.margin);
    out.control(codes.boldOn);
    underlined(out, codes, "Assignment");
    out.text(blankRun(5));
    underlined(out, codes, "Assignment Description");
    out.control(codes.boldOff);
    out.lineEnd();
    out.lineEnd();
}

// The test names with their descriptions, on pages of their own.
void printKey(ReportWriter& out, const Layout& l) {
    const int tests = std::clamp<int>(l.record.testCount, 0, MAX_TESTS);
    printBlankLines3(out);
    printKeyHeader(out, l);
    for (int t = 1; t <= tests; ++t) {
        if (!out.groupDone()) return;
        const TestEntry& test = l.record.tests[t];
        out.text(l.page.margin + withLeader(test.name, TEST_NAME_WIDTH) + " " + test.description);
        out.lineEnd();
        // Testing for the last test avoids a page with only a header: 45 tests fill one page and
        // 46 start a second.
        if (t % KEY_TESTS_PER_PAGE == 0 && t != tests) {
            startNextPage(out);
            printKeyHeader(out, l);
        }
    }
    out.formFeed();
}

}  // namespace

// With weights, the current average is scaled by the share of weight that is not missing: weight
// 10 with 2 missing and an average of 80 gives (100 - 20) * 80 / 100 = 64, in tenths. Without
// weights, the scores are summed afresh over the marks.
std::string averageWithZeros(const ClassRecord& record, int student) {
    const int tests = std::clamp<int>(record.testCount, 0, MAX_TESTS);
    if (record.totalWeight > 0.0f) {
        // The weight left once excused tests are out, and the weight of the missing tests.
        std::int64_t base = tenths(record.totalWeight), missing = 0;
        for (int t = 1; t <= tests; ++t) {
            if (!hasMaximum(record.tests[t])) continue;
            const float raw = record.rawScores(student, t);
            // Excused weight leaves the base altogether, while missing weight stays in it and so
            // pulls the average down.
            if (raw == EXCUSED) base -= tenths(record.tests[t].weight);
            if (raw == NO_SCORE) missing += tenths(record.tests[t].weight);
        }
        if (base > 0) {
            // A student without an average has nothing but zeros to count.
            const std::int64_t average =
                std::max<std::int64_t>(record.students[student].average, 0);
            return longText(
                static_cast<std::int32_t>(roundedQuotient((base - missing) * average, base)));
        }
        // No weight left to average over: nothing scored counts.
        return record.totalMarks > 0 ? "0" : "*";
    }
    std::int64_t scored = 0;  // in tenths
    std::int64_t marks = record.totalMarks;
    for (int t = 1; t <= tests; ++t) {
        if (!hasMaximum(record.tests[t])) continue;
        const float raw = record.rawScores(student, t);
        // A missing test adds nothing here, yet its maximum stays in `marks`, which is what makes
        // it count as a zero.
        if (raw >= 0.0f) scored += tenths(raw);
        if (raw == EXCUSED) marks -= record.tests[t].maxScore;
    }
    if (marks <= 0) return "*";
    // `scored` is in tenths, so the marks are multiplied by 10 to match: 45 out of 60 gives 450 *
    // 100 / 600 = 75.
    return longText(static_cast<std::int32_t>(roundedQuotient(scored * 100, marks * 10)));
}

ReportEnd printMissingAssignments(const ClassRecord& record, const SetupRecord& setup,
                                  const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    const Layout l{record,
                   setup,
                   job,
                   reportPageFor(record, setup, job, LISTING_MARGIN),
                   job.testDescriptions,
                   job.testDescriptions && job.headingsPerStudent};
    const int students = listedStudents(record);
    const int tests = std::clamp<int>(record.testCount, 0, MAX_TESTS);
    // The additional line is the column heading repeated above a student; it is counted for the
    // first student on a page too, where none is printed.
    const int extra = l.headingsPerStudent ? 1 : 0;
    const int topLines = l.headingsPerStudent ? 12 : 13;
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        printPageHeader(out, l);
        int used = topLines;
        bool firstOnPage = true;
        for (int s = 1; s <= students; ++s) {
            if (!out.groupDone()) return out.end();
            std::vector<int> missing;
            for (int t = 1; t <= tests; ++t)
                if (hasMaximum(record.tests[t]) && record.rawScores(s, t) == NO_SCORE)
                    missing.push_back(t);
            const int m = static_cast<int>(missing.size());
            if (m == 0 || m > MOST_MISSING) continue;
            // Checked before anything is printed, so no student is split over two pages. With 50
            // lines used and no repeated headings, 12 missing tests just fit (63) and 13 do not.
            // Even 38 tests fit on a fresh page.
            if (m + used + 1 + extra > PAGE_LINES) {
                startNextPage(out);
                printPageHeader(out, l);
                used = topLines;
                firstOnPage = true;
            }
            used += m + 1 + extra;
            // The page header already ends with these headings, so the first student on a page
            // does without them.
            if (l.headingsPerStudent && !firstOnPage) printColumnHeadings(out, l);
            firstOnPage = false;
            printStudent(out, l, s, missing);
        }
        out.formFeed();
        if (!l.descriptions) printKey(out, l);
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
