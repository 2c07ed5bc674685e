#include "logic/reports/gradebook_report.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "logic/stats/class_statistics.h"
#include "logic/text/decimal_text.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

// The measures of one gradebook report.
struct GradebookLayout {
    int testsPerPage;
    std::size_t testColumn;          // width of one test's column group
    std::size_t nameColumn;          // width of the name column
    int studentsPerPage;             // students of one block
    std::size_t footRule;            // the double rule at the foot of a page
    std::size_t footLead;            // blanks before "TEST AVERAGE-->"
    std::size_t classAverageWidth;   // the class average, right-justified under "SAvg"
    std::string_view separatorCell;  // one test's part of the separator line
};

constexpr GradebookLayout REPORT_1{9, 11, 24, 39, 127, 7, 6, "----------+"};
constexpr GradebookLayout REPORT_2{14, 7, 23, 39, 126, 4, 8, "-------"};

constexpr std::string_view MARGIN = "    ";
constexpr std::string_view HEADER_MARGIN = "  ";
constexpr std::string_view PAD4 = "    ";
constexpr std::size_t HEADER_RULE = 127;
constexpr int HEADER_BLANKS = 49;     // shared by class name, teacher name and date
constexpr std::size_t NUMBERING = 4;  // "7.  ", "12. "
constexpr std::size_t LONGEST_REPORT_2_DATE = 6;

// The tests of one page across.
struct TestSpan {
    int first = 1;
    int last = 0;
    std::size_t count() const { return static_cast<std::size_t>(last - first + 1); }
};

// What every page of the report shares.
struct Gradebook {
    const ClassRecord& record;
    const PrinterControlSet& codes;
    const GradebookLayout& layout;
    bool reportOne = true;
    TestSpan range{};
    int students = 0;
    int pagesAcross = 0;
    bool datesRow = false;
    bool weighted = false;
    std::size_t lead = 0;       // the numbering prefix's width, when students are numbered
    std::string headerStart{};  // "CLASS: ... TEACHER: ... date"
    int headerTextLength = 0;   // the class name, the teacher's name and the date
    std::vector<std::string> names{};
    std::string classAverage{};  // "*" when none
    std::string description{};   // of a single-test report, or empty

    std::size_t firstTestColumn() const { return layout.nameColumn + lead; }
};

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

std::string rawText(float raw) {
    if (raw == EXCUSED) return "x";
    if (raw < 0.0f) return "*";
    return sevenDigitText(raw);
}

std::string percentText(std::int16_t percent) {
    if (percent == EXCUSED_PERCENT) return "x";
    if (percent < 0) return "*";
    return std::to_string(percent);
}

std::string averageText(std::int16_t average) {
    return average < 0 ? "*" : std::to_string(average);
}

std::string maxScoreText(std::int16_t maxScore) {
    return maxScore < 1 ? "*" : std::to_string(maxScore);
}

// Report 2's maximum has three places; a larger maximum cut to its last three digits would
// read as a different number ("767" for 32767), so it prints as "***".
std::string report2MaxScoreText(std::int16_t maxScore) {
    return maxScore > 999 ? "***" : maxScoreText(maxScore);
}

// The student's name, or the student-number category (the one whose abbreviation is "SN").
std::string printedName(const ClassRecord& record, const SetupRecord& setup, bool studentNumber,
                        int student) {
    const StudentEntry& entry = record.students[student];
    if (!studentNumber) return entry.name;
    return upperCase(setup.category2Abbreviation) == "SN" ? entry.category2 : entry.category1;
}

// Students are numbered by rank when the report covers one test and the class is in
// descending order of its raw scores (no score and excused count as -1 and -2).
bool rankedByTest(const ClassRecord& record, const TestSpan& range, int students) {
    if (range.count() != 1) return false;
    for (int s = 2; s <= students; ++s)
        if (record.rawScores(s, range.first) > record.rawScores(s - 1, range.first)) return false;
    return true;
}

bool printsDatesRow(const ClassRecord& record, const TestSpan& range, bool reportOne) {
    bool anyDate = false;
    for (int t = range.first; t <= range.last; ++t) {
        const std::string& date = record.tests[t].date;
        if (!date.empty()) anyDate = true;
        if (!reportOne && date.size() > LONGEST_REPORT_2_DATE) return false;
    }
    return anyDate;
}

std::string classAverageText(const ClassRecord& record, const SetupRecord& setup, int students) {
    std::vector<std::int16_t> averages;
    for (int s = 1; s <= students; ++s) averages.push_back(record.students[s].average);
    const auto average = averageAndFailing(averages, setup.passMark);
    return average ? std::to_string(average->average) : "*";
}

Gradebook planGradebook(const ClassRecord& record, const SetupRecord& setup, const ReportJob& job) {
    const bool reportOne = job.reportNumber != ReportItem::Gradebook2;
    Gradebook g{record, setup.printerCodes, reportOne ? REPORT_1 : REPORT_2};
    g.reportOne = reportOne;
    g.range = {std::max(job.firstTest, 1), std::min<int>(job.lastTest, record.testCount)};
    g.students = std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
    if (g.range.first <= g.range.last) {
        const int perPage = g.layout.testsPerPage;
        g.pagesAcross = (static_cast<int>(g.range.count()) + perPage - 1) / perPage;
    }
    g.datesRow = g.pagesAcross > 0 && printsDatesRow(record, g.range, reportOne);
    g.weighted = record.totalWeight > 0.0f;
    if (g.pagesAcross > 0 && rankedByTest(record, g.range, g.students)) g.lead = NUMBERING;
    g.headerStart =
        "CLASS: " + record.className + "   TEACHER: " + setup.teacherName + "   " + job.dateText;
    g.headerTextLength =
        static_cast<int>(record.className.size() + setup.teacherName.size() + job.dateText.size());
    for (int s = 1; s <= g.students; ++s)
        g.names.push_back(printedName(record, setup, job.useStudentNumber, s));
    g.classAverage = classAverageText(record, setup, g.students);
    if (g.range.count() == 1 && g.pagesAcross > 0)
        g.description = record.tests[g.range.first].description;
    return g;
}

// --- Page header -----------------------------------------------------------------------------

// "P." with the page across and, with more than one block of students, the block's letter,
// which takes one of the blanks before it.
void printClassLine(ReportWriter& out, const Gradebook& g, int across, int block) {
    const bool lettered = g.students > g.layout.studentsPerPage;
    std::string label = "P." + std::to_string(across);
    if (lettered) label += static_cast<char>('a' + block);
    const int gap = HEADER_BLANKS - g.headerTextLength - (lettered ? 1 : 0);
    out.control(g.codes.pica);
    out.text(HEADER_MARGIN);
    out.control(g.codes.boldOn);
    out.text(g.headerStart + blanks(static_cast<std::size_t>(std::max(gap, 0))) + label);
    out.control(g.codes.boldOff);
    out.lineEnd();
    out.text(HEADER_MARGIN);
    out.control(g.codes.condensedOn);
    out.text(std::string(HEADER_RULE, '='));
    out.lineEnd();
}

void printDatesAndNames(ReportWriter& out, const Gradebook& g, const TestSpan& tests) {
    const std::string indent = std::string(MARGIN) + blanks(g.firstTestColumn());
    if (g.datesRow) {
        std::string line = indent;
        for (int t = tests.first; t <= tests.last; ++t)
            line += padRight(g.record.tests[t].date, g.layout.testColumn);
        out.text(line);
        out.lineEnd();
    }
    std::string line = indent;
    for (int t = tests.first; t <= tests.last; ++t)
        line += padRight(g.record.tests[t].name, g.layout.testColumn);
    out.text(line + (g.weighted ? "TWgt" : "TMks"));
    if (!g.description.empty()) {
        out.text(PAD4);
        out.control(g.codes.underlineOn);
        out.text(g.description);
        out.control(g.codes.underlineOff);
    }
    out.lineEnd();
}

std::string totalText(const Gradebook& g) {
    return g.weighted ? sevenDigitText(g.record.totalWeight) + "%"
                      : std::to_string(g.record.totalMarks);
}

void printLine(ReportWriter& out, const std::string& line) {
    out.text(line);
    out.lineEnd();
}

// The run of "-" under the maximum scores: a test column per test and 28 more.
std::string headsRun(const Gradebook& g, const TestSpan& tests) {
    return std::string(g.layout.testColumn * tests.count() + 28 + g.lead, '-');
}

void printReport1Heads(ReportWriter& out, const Gradebook& g, const TestSpan& tests) {
    const std::string indent = std::string(MARGIN) + blanks(g.firstTestColumn());
    std::string line = std::string(MARGIN) + blanks(6 + g.lead) + "MAX SCORE/WGT-->  ";
    for (int t = tests.first; t <= tests.last; ++t) {
        const TestEntry& test = g.record.tests[t];
        line += padRight(maxScoreText(test.maxScore) + "/" + sevenDigitText(test.weight) + "%",
                         g.layout.testColumn);
    }
    printLine(out, line + totalText(g));
    printLine(out, std::string(MARGIN) + headsRun(g, tests));
    line = indent;
    for (std::size_t i = 0; i < tests.count(); ++i) line += "RawS  Per  ";
    printLine(out, line + "SAvg");
    line = indent;
    for (std::size_t i = 0; i < tests.count(); ++i) line += "---------  ";
    printLine(out, line + "----");
}

void printReport2Heads(ReportWriter& out, const Gradebook& g, const TestSpan& tests) {
    if (g.weighted) {
        std::string line = std::string(MARGIN) + blanks(15 + g.lead) + "WGT-->  ";
        for (int t = tests.first; t <= tests.last; ++t)
            line += padRight(sevenDigitText(g.record.tests[t].weight) + "%", g.layout.testColumn);
        printLine(out, line + totalText(g));
    }
    std::string line = std::string(MARGIN) + blanks(9 + g.lead) + "MAX SCORE-->  ";
    for (int t = tests.first; t <= tests.last; ++t)
        line += padLeft(report2MaxScoreText(g.record.tests[t].maxScore), 3) + std::string(PAD4);
    printLine(out, g.weighted ? line : line + totalText(g));
    printLine(out, std::string(MARGIN) + headsRun(g, tests));
    out.text(std::string(MARGIN) + blanks(g.firstTestColumn()));
    for (std::size_t i = 0; i < tests.count(); ++i) {
        out.control(g.codes.underlineOn);
        out.text("Per");
        out.control(g.codes.underlineOff);
        out.text(PAD4);
    }
    out.control(g.codes.underlineOn);
    out.text("SAvg");
    out.control(g.codes.underlineOff);
    out.lineEnd();
}

void printPageHeader(ReportWriter& out, const Gradebook& g, const TestSpan& tests, int across,
                     int block) {
    printClassLine(out, g, across, block);
    printDatesAndNames(out, g, tests);
    if (g.reportOne) {
        printReport1Heads(out, g, tests);
    } else {
        printReport2Heads(out, g, tests);
    }
}

// --- Rows and foot ---------------------------------------------------------------------------

void printStudentRow(ReportWriter& out, const Gradebook& g, const TestSpan& tests, int student) {
    std::string line(MARGIN);
    if (g.lead > 0) line += padRight(std::to_string(student) + ".", g.lead);
    line += padRight(g.names[static_cast<std::size_t>(student - 1)], g.layout.nameColumn);
    for (int t = tests.first; t <= tests.last; ++t) {
        const std::string percent = percentText(g.record.percentScores(student, t));
        if (g.reportOne) {
            line += padLeft(rawText(g.record.rawScores(student, t)), 4);
            line += padLeft(percent, 5) + "  ";
        } else {
            line += padLeft(percent, 3) + std::string(PAD4);
        }
    }
    line += padLeft(averageText(g.record.students[student].average), 4);
    printLine(out, line);
}

void printSeparator(ReportWriter& out, const Gradebook& g, const TestSpan& tests) {
    std::string line = std::string(MARGIN) + std::string(g.firstTestColumn(), '-');
    for (std::size_t i = 0; i < tests.count(); ++i) line += g.layout.separatorCell;
    printLine(out, line + "----");
}

// The test averages and the class average, the double rule and the page break. Every page
// but the job's last is followed by an empty line, so that each page starts with one.
void printPageFoot(ReportWriter& out, const Gradebook& g, const TestSpan& tests, bool endsJob) {
    std::string line = std::string(MARGIN) + blanks(g.layout.footLead + g.lead) + "TEST AVERAGE-->";
    for (int t = tests.first; t <= tests.last; ++t)
        line += padLeft(averageText(g.record.tests[t].average), g.layout.testColumn);
    const std::size_t width = g.layout.classAverageWidth;
    out.text(line + blanks(width - std::min(width, g.classAverage.size())));
    out.control(g.codes.underlineOn);
    out.text(g.classAverage);
    out.control(g.codes.underlineOff);
    out.lineEnd();
    printLine(out, std::string(MARGIN) + std::string(g.layout.footRule, '='));
    out.formFeed();
    if (!endsJob) out.lineEnd();
    out.control(g.codes.condensedOff);
}

// One page across: every student, in blocks of 39 with a foot and a new header between them.
void printPageAcross(ReportWriter& out, const Gradebook& g, const TestSpan& tests, int across,
                     bool endsJob) {
    printPageHeader(out, g, tests, across, 0);
    const int perPage = g.layout.studentsPerPage;
    for (int s = 1; s <= g.students; ++s) {
        if (!out.groupDone()) return;
        printStudentRow(out, g, tests, s);
        if (s % 3 == 0) printSeparator(out, g, tests);
        if (s == g.students) {
            if (s % 3 != 0) printSeparator(out, g, tests);
            printPageFoot(out, g, tests, endsJob);
        } else if (s % perPage == 0) {
            printPageFoot(out, g, tests, false);
            printPageHeader(out, g, tests, across, s / perPage);
        }
    }
    if (g.students == 0) {
        printSeparator(out, g, tests);
        printPageFoot(out, g, tests, endsJob);
    }
}

}  // namespace

ReportEnd printGradebookReport(const ClassRecord& record, const SetupRecord& setup,
                               const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    const Gradebook g = planGradebook(record, setup, job);
    const int copies = std::clamp(job.copies, 1, MAX_COPIES);
    const int perPage = g.layout.testsPerPage;
    for (int copy = 1; copy <= copies; ++copy) {
        for (int across = 1; across <= g.pagesAcross; ++across) {
            const int first = g.range.first + (across - 1) * perPage;
            const TestSpan tests{first, std::min(first + perPage - 1, g.range.last)};
            printPageAcross(out, g, tests, across, copy == copies && across == g.pagesAcross);
            if (out.stopped()) return out.end();
        }
    }
    return out.end();
}

}  // namespace svnx
