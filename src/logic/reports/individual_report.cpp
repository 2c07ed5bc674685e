/*
 * Prints grade reports for the selected students, either each on pages of their own or several
 * sharing a page. The settings the pages share are worked out once, before the first copy, and
 * then only read. For each student a header is followed by the test lines, and a footer closes a
 * full page and the last test, with a fresh header when tests remain. Page breaks have two owners:
 * the footer feeds the page when students stand alone, while the copy loop counts lines and feeds
 * it when they share.
 */
#include "logic/reports/individual_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "logic/marks/letter_grades.h"
#include "logic/reports/progress_report.h"
#include "logic/reports/report_page_elements.h"
#include "logic/stats/class_statistics.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr std::string_view MARGIN = STUDENT_REPORT_MARGIN;
constexpr std::string_view PAD3 = "   ";
constexpr std::string_view PAD5 = "     ";
constexpr std::string_view HEADING = "Test      Date     Weight (%)   Score (%)   Test Avg (%)";
// Offset of "Weight (%)" in HEADING. Both labels are ten characters long, so swapping them leaves
// the later columns where they are.
constexpr std::size_t POINTS_AT = 19;  // "Weight (%)" gives way to "Points/Max"
constexpr std::string_view POINTS = "Points/Max";
// Length of HEADING up to the end of "Score (%)"; cutting there drops the test average column.
constexpr std::size_t HEADING_WITHOUT_AVERAGES = 41;
constexpr std::string_view DESCRIPTION_HEADING = "   Test/Assignment Description             ";
constexpr std::size_t RULE = 65;
constexpr std::size_t NAME_AND_DATE = 56;  // the reduced header's student line
constexpr int PAGE_LINES = 60;             // what several reports may fill of a page
constexpr int LINES_BESIDE_TESTS = 9;      // one report of several: its lines besides the tests
constexpr std::string_view LEGEND = "(*: No Score, x: Excused NS)";

std::string rawText(float raw) {
    // The excused mark is negative as well, so it has to be matched before the general test for a
    // missing score.
    if (raw == EXCUSED) return "x";
    if (raw < 0.0f) return "*";
    return singleText(raw);
}

std::string percentText(std::int16_t percent) {
    if (percent == EXCUSED_PERCENT) return "x";
    // Zero is a real percentage and prints as "0".
    if (percent < 0) return "*";
    return intText(percent);
}

// What every page of the job shares.
struct Individual {
    // These references borrow the caller's objects, so an Individual must not outlive the call
    // that planned it.
    const ClassRecord& record;
    const SetupRecord& setup;
    const ReportJob& job;
    const IndividualOptions& options;
    const PrinterControlSet& codes;
    ReportPage page;
    int first = 1;
    int last = 0;
    bool weighted = false;
    // True when the range reaches the last recorded test; otherwise the footer leaves out the
    // averages line.
    bool endsAtLastTest = false;
    bool compact = false;
    std::string heading;
    std::int16_t classAverage = NO_VALUE;
    std::string classLetter;
    CommentBlockStyle commentStyle;

    // Zero or negative when the clipped range holds no tests, which must be ruled out before a
    // header is printed.
    int count() const { return last - first + 1; }
};

void boldLabel(ReportWriter& out, const PrinterControlSet& codes, std::string_view label) {
    out.control(codes.boldOn);
    out.text(label);
    out.control(codes.boldOff);
}

// Runs again for each continuation page of a student. It reads the first and last test of the
// range, so the range must not be empty.
void printStudentHeader(ReportWriter& out, const Individual& r, int student) {
    const PrinterControlSet& codes = r.codes;
    const bool several = r.options.severalPerPage;
    if (!several) {
        printSchoolLine(out, r.page);
        printTitleBlock(out, r.page);
    }
    const std::string& name = r.record.students[student].name;
    out.text(MARGIN);
    boldLabel(out, codes, "Student: ");
    out.text(name);
    if (several) {
        const std::size_t used = name.size() + r.job.dateText.size();
        // Pads name and date to 56 characters together: a name of 12 and a date of 8 get 36 blanks
        // between them. The min() keeps the unsigned subtraction from wrapping when the two are
        // longer than that.
        out.text(std::string(NAME_AND_DATE - std::min(used, NAME_AND_DATE), ' ') + r.job.dateText);
    }
    out.lineEnd();
    if (several) {
        out.text(MARGIN);
        boldLabel(out, codes, "Course: ");
        out.text(r.record.className);
        boldLabel(out, codes, "   Teacher: ");
        out.text(r.setup.teacherName);
        out.lineEnd();
    }
    out.text(MARGIN);
    const std::string& firstDate = r.record.tests[r.first].date;
    const std::string& lastDate = r.record.tests[r.last].date;
    // The period needs both ends; with either date empty the line carries the legend alone.
    if (!firstDate.empty() && !lastDate.empty()) {
        boldLabel(out, codes, "For the period: ");
        out.text(firstDate + " to " + lastDate + " ");
    }
    out.text(LEGEND);
    out.lineEnd();
    if (!r.compact) out.lineEnd();
    out.text(MARGIN);
    out.control(codes.underlineOn);
    if (r.options.includeDescriptions) out.control(codes.condensedOn);
    out.text(r.heading);
    out.control(codes.underlineOff);
    // Sent whether or not condensed print was turned on, so the lines that follow start from
    // normal width in both cases.
    out.control(codes.condensedOff);
    out.lineEnd();
    if (!r.compact && !several) out.lineEnd();
}

void printTestLine(ReportWriter& out, const Individual& r, int student, int test) {
    const TestEntry& entry = r.record.tests[test];
    out.text(MARGIN);
    if (r.options.includeDescriptions) out.control(r.codes.condensedOn);
    std::string line = padRight(entry.name, 9);
    // Both modes bring the percentage to column 35: 9 + 14 + 12 with weights, or 9 + 11 + 4 + 1 +
    // 10 with points, as long as the texts fit their columns.
    line += padRight(entry.date, r.weighted ? 14 : 11);
    if (r.weighted) {
        line += padRight(singleText(entry.weight), 12);
    } else {
        line += padLeft(rawText(r.record.rawScores(student, test)), 4) + "/";
        line += padRight(entry.maxScore < 1 ? "*" : intText(entry.maxScore), 10);
    }
    line += padRight(percentText(r.record.percentScores(student, test)), 14);
    if (r.options.includeAverages)
        line += padRight(entry.average < 0 ? "*" : intText(entry.average), 10);
    if (r.options.includeDescriptions) line += entry.description;
    out.text(line);
    out.control(r.codes.condensedOff);
    out.lineEnd();
}

// "Student Avg: " with the grade, the points in total-marks mode and the class average.
void printAverages(ReportWriter& out, const Individual& r, int student) {
    const PrinterControlSet& codes = r.codes;
    const GradeFormat format = r.job.gradeFormat;
    out.text(MARGIN);
    boldLabel(out, codes, "Student Avg: ");
    out.text(
        gradeText(format, r.record.students[student].average, r.record.letterGrades[student], 1));
    if (!r.weighted) {
        float points = 0.0f;
        std::int32_t maxima = 0;
        // Tells a student with no scores, shown as "*", from one whose scores add up to 0.
        bool any = false;
        for (int t = r.first; t <= r.last; ++t) {
            const float raw = r.record.rawScores(student, t);
            // A missing or excused score drops the test's maximum too. With 18 of 20, an excused
            // test of 30 and 7 of 10, the line reads 25/30, not 25/60.
            if (raw < 0.0f) continue;
            any = true;
            points += raw;
            maxima += std::max<std::int16_t>(r.record.tests[t].maxScore, 0);
        }
        boldLabel(out, codes, "  Tot Pts: ");
        out.text((any ? singleText(points) : std::string("*")) + "/" + longText(maxima));
    }
    if (r.options.includeAverages) {
        boldLabel(out, codes, r.weighted ? "  Class Average: " : "  Class Avg: ");
        out.text(gradeText(format, r.classAverage, r.classLetter, 1));
    }
    out.lineEnd();
}

void printAttendance(ReportWriter& out, const Individual& r, int student) {
    const PrinterControlSet& codes = r.codes;
    const ReportJob& job = r.job;
    const StudentEntry& entry = r.record.students[student];
    // With no attendance figure chosen, the absences label is still printed, followed by three
    // underlined blanks in place of a number.
    const bool none = !job.showAbsences && !job.showUnauthorised && !job.showLates;
    out.text(MARGIN);
    if (job.showAbsences || none) boldLabel(out, codes, "Total Absences: ");
    if (job.showAbsences) out.text(intText(entry.absences) + std::string(PAD5));
    if (none) {
        out.control(codes.underlineOn);
        out.text(PAD3);
        out.control(codes.underlineOff);
        out.text(PAD5);
    }
    if (job.showUnauthorised) {
        boldLabel(out, codes, "Unauth'd Abs: ");
        out.text(intText(entry.unauthorisedAbsences) + std::string(PAD5));
    }
    if (job.showLates) {
        boldLabel(out, codes, "Times Late: ");
        out.text(intText(entry.lates));
    }
    out.lineEnd();
}

void printComments(ReportWriter& out, const Individual& r, const StudentComments& comments) {
    // The full layout adds blank lines and a teacher line around the comments; the signature line
    // is printed in either case.
    const bool full = r.options.commentLayout == CommentLayout::Full;
    if (full) out.lineEnd();
    printCommentBlock(out, r.commentStyle, comments);
    if (full) {
        out.lineEnd();
        printTeacherLine(out, r.codes);
        out.lineEnd();
    }
    printSignatureLine(out, r.job, r.codes);
}

// The dashed rule after a page's tests, and after the student's last test the averages, the
// attendance and the comments. `closesJob`: this footer ends the last student of the last copy.
void printFooter(ReportWriter& out, const Individual& r, int student, bool lastTest,
                 const StudentComments& comments, bool closesJob) {
    out.text(std::string(MARGIN) + std::string(RULE, '-'));
    out.lineEnd();
    if (lastTest) {
        if (r.endsAtLastTest) printAverages(out, r, student);
        if (r.options.includeAttendance) printAttendance(out, r, student);
        if (r.options.includeComments) printComments(out, r, comments);
    }
    // Reports sharing a page end with a rule of colons and return before the form feed, because
    // the next student may still fit below. The caller feeds the page.
    if (r.options.severalPerPage) {
        out.text(MARGIN);
        out.control(r.codes.boldOn);
        out.text(std::string(RULE, ':'));
        out.control(r.codes.boldOff);
        out.lineEnd();
        return;
    }
    out.lineEnd();
    if (!lastTest) printContinued(out, r.page);
    out.formFeed();
    // The blank lines open the next page, so they are left out after the job's last page.
    if (!(lastTest && closesJob)) printBlankLines3(out);
}

Individual planIndividual(const ClassRecord& record, const SetupRecord& setup, const ReportJob& job,
                          const IndividualOptions& options) {
    // The values are matched to the fields by position, so adding or moving a field in Individual
    // means changing this list as well.
    Individual r{
        record, setup, job,      options, setup.printerCodes,
        {},     1,     0,        false,   false,
        false,  {},    NO_VALUE, {},      {setup.printerCodes, typefaceSwitch(setup, job.quality)}};
    r.first = std::max(job.firstTest, 1);
    // Clips the range to the recorded tests: 5 to 99 with 12 tests becomes 5 to 12. With no tests
    // recorded, last is 0 and count() falls below 1.
    r.last = std::min<int>(job.lastTest, record.testCount);
    r.weighted = record.totalWeight > 0.0f;
    r.endsAtLastTest = r.last == record.testCount;
    r.compact = options.commentLayout == CommentLayout::Compact;
    r.heading = individualHeading(r.weighted, options.includeAverages, options.includeDescriptions);
    // This assignment replaces the whole page description, so the fields set below must come after
    // it.
    r.page = reportPageFor(record, setup, job, MARGIN);
    r.page.item = ReportItem::IndividualGradeReport;
    r.page.reportName = "GRADE REPORT";
    r.page.compact = r.compact;
    std::vector<std::int16_t> averages;
    const int students = std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
    // The class average covers the online students, not just the selected ones. If no average can
    // be formed, classAverage stays NO_VALUE.
    for (int s = 1; s <= students; ++s) averages.push_back(record.students[s].average);
    if (const auto average = averageAndFailing(averages, setup.passMark))
        r.classAverage = average->average;
    r.classLetter = letterGradeOf(setup, r.classAverage).value_or(std::string(NO_GRADE_SYMBOL));
    return r;
}

}  // namespace

CommentLayout commentLayoutFor(bool includeComments, int testsInRange) {
    if (!includeComments) return CommentLayout::None;
    return testsInRange >= COMPACT_FROM_TESTS ? CommentLayout::Compact : CommentLayout::Full;
}

std::string individualHeading(bool weighted, bool averages, bool descriptions) {
    std::string heading(HEADING);
    if (!weighted) heading.replace(POINTS_AT, POINTS.size(), POINTS);
    if (!averages) heading.resize(HEADING_WITHOUT_AVERAGES);
    // Appended after the cut above, which would otherwise remove it.
    if (descriptions) heading += DESCRIPTION_HEADING;
    return heading;
}

ReportEnd printIndividualPages(const ClassRecord& record, const SetupRecord& setup,
                               const ReportJob& job, const IndividualOptions& options,
                               const StudentSelection& selection, const TaggedComments& comments,
                               ReportOutput& output) {
    ReportWriter out(output);
    const Individual r = planIndividual(record, setup, job, options);
    // Leaves before any header can index the tests with an empty range.
    if (r.count() < 1) return out.end();
    const int copies = std::clamp(job.copies, 1, MAX_COPIES);
    const int students = std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
    // The last selected student, not the last online one, closes the job; the footer needs this to
    // know when no further page follows.
    int lastSelected = 0;
    for (int s = 1; s <= students; ++s)
        if (selection.selected[static_cast<std::size_t>(s)]) lastSelected = s;

    for (int copy = 1; copy <= copies; ++copy) {
        int filled = 0;
        for (int s = 1; s <= students; ++s) {
            if (!selection.selected[static_cast<std::size_t>(s)]) continue;
            if (options.severalPerPage) {
                const int lines = r.count() + LINES_BESIDE_TESTS;
                // With 10 tests a report counts as 19 lines, so three fill 57 of the 60. The
                // fourth would make 76, so it starts a new page and the count restarts at 19.
                if (r.count() + filled + LINES_BESIDE_TESTS > PAGE_LINES) {
                    out.formFeed();
                    printBlankLines3(out);
                    filled = lines;
                } else {
                    filled += lines;
                }
            }
            const StudentComments& tagged = comments[static_cast<std::size_t>(s)];
            printStudentHeader(out, r, s);
            for (int t = r.first; t <= r.last; ++t) {
                // Asked before each test line; a refusal ends the job at once, without a footer or
                // form feed for the page begun.
                if (!out.groupDone()) return out.end();
                printTestLine(out, r, s, t);
                const int position = t - r.first + 1;
                // Counts from the start of the range, not from test 1. A last test that also fills
                // the page meets both conditions but still gets a single footer.
                if (position % TESTS_PER_PAGE != 0 && t != r.last) continue;
                printFooter(out, r, s, t == r.last, tagged, copy == copies && s == lastSelected);
                if (t != r.last) printStudentHeader(out, r, s);
            }
            if (out.stopped()) return out.end();
        }
        if (options.severalPerPage) {
            // Ends the copy's last shared page, which no footer has fed.
            out.formFeed();
            if (copy != copies) printBlankLines3(out);
        }
    }
    return out.end();
}

}  // namespace svnx
