/*
 * Checks printGradebookReport for both gradebook layouts. Small classes are compared byte for byte
 * with text laid out by hand, built by report1 and report2 from a table of printer codes, so one
 * layout serves two printers. Larger classes come from sizedClass, and their shown text goes
 * through pagesOf and linesOf, so that page labels, row counts and widths can be checked without a
 * full expected text. The last tests stop the job part way, by the abort key or a failing
 * destination, and check that nothing more is sent.
 */
#include "logic/reports/gradebook_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "logic/reports/printer_table.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::CollectingReportOutput;
using test_support::N;
using test_support::ScoreRows;
using test_support::TestColumn;
using test_support::X;

// The codes the reports use, as the printer table lists them for one printer.
struct Codes {
    const char* what;
    // Passed to applyPrinterTable, so the strings below must agree with what the table holds for
    // this entry.
    int entry;
    std::string pica, boldOn, boldOff, condensedOn, condensedOff, underlineOn, underlineOff;
};

// "E" and "F" stand in literals of their own because a hex escape takes in every hex digit that
// follows it: written together, the E would become part of the number. "P" is not a hex digit and
// can follow directly. The code that ends condensed print finishes with the pica code, so the
// normal pitch is chosen again.
const Codes DOT_MATRIX{"dot matrix (entry 1)",
                       1,
                       "\x1bP",
                       "\x1b"
                       "E",
                       "\x1b"
                       "F",
                       "\x0f",
                       "\x12\x1bP",
                       "\x1b-1",
                       "\x1b-0"};
// This printer sets the pitch by value, so ending condensed print is the same code as choosing
// pica.
const Codes LASER{"laser (entry 27)", 27,          "\x1b(s10H", "\x1b(s3B", "\x1b(s0B",
                  "\x1b(s16H",        "\x1b(s10H", "\x1b&dD",   "\x1b&d@"};

const std::string CRLF = "\r\n";

// Fills the codes through the real printer table and not from the constants above, so the
// comparisons cover the table as well. The check is an EXPECT because a fatal assertion cannot be
// used in a function that returns a value.
SetupRecord setupFor(int printerEntry) {
    SetupRecord setup;
    setup.teacherName = "J. Marsh";
    EXPECT_TRUE(applyPrinterTable(setup.printerCodes, printerEntry, {}));
    return setup;
}

// The number of copies keeps its default here; tests that need two set it on the returned job.
ReportJob jobFor(ReportItem report, int firstTest, int lastTest) {
    ReportJob job;
    job.reportNumber = report;
    job.firstTest = firstTest;
    job.lastTest = lastTest;
    job.dateText = "14-Dec-26";
    return job;
}

// Four students and four tests:
//   Quiz1, dated 09-12, out of 20; Lab2, undated, out of 8; Exam, dated 10-01, out of 50;
//   Proj, undated, with no maximum yet and no scores.
//   Abbott  18 (90%)   7.5 (94%)  45   (90%)
//   Bell    12 (60%)   *          40   (80%)
//   Cho     x          *          *            no average
//   Diaz    20 (100%)  4   (50%)  25.5 (51%)
// Test averages: Quiz1 250 / 3 = 83, Lab2 144 / 2 = 72, Exam 221 / 3 = 74, Proj none.
//
// Weighted (20, 32.5, 47.5 and 0, total 100):
//   Abbott 18 + 30.55 + 42.75 = 91.3 -> 91;  Bell (12 + 38) / .675 = 74.07 -> 74;
//   Diaz 20 + 16.25 + 24.225 = 60.475 -> 60;  class (91 + 74 + 60) / 3 = 75.
// By total marks (no weights, total 78):
//   Abbott 70.5 / 78 -> 90;  Bell 52 / 70 -> 74;  Diaz 49.5 / 78 -> 63;
//   class (90 + 74 + 63) / 3 = 75.67 -> 76.
std::unique_ptr<ClassRecord> smallClass(bool weighted, const SetupRecord& setup) {
    // A column is the maximum score and then the weight. A maximum of -1 stands for "none yet" and
    // prints as "*". With all the weights at 0 the averages are taken from total marks.
    const std::vector<TestColumn> tests =
        weighted ? std::vector<TestColumn>{{20, 20}, {8, 32.5f}, {50, 47.5f}, {-1, 0}}
                 : std::vector<TestColumn>{{20, 0}, {8, 0}, {50, 0}, {-1, 0}};
    auto record =
        buildClass(tests, {{18, 7.5f, 45, N}, {12, N, 40, N}, {X, N, N, N}, {20, 4, 25.5f, N}});
    record->className = "BIO-11A";
    const char* names[] = {"Abbott, Ann", "Bell, Bo", "Cho, Cy", "Diaz, Di"};
    for (int s = 1; s <= 4; ++s) record->students[s].name = names[s - 1];
    const char* testNames[] = {"Quiz1", "Lab2", "Exam", "Proj"};
    const char* dates[] = {"09-12", "", "10-01", ""};
    for (int t = 1; t <= 4; ++t) {
        record->tests[t].name = testNames[t - 1];
        record->tests[t].date = dates[t - 1];
    }
    // Percentages and averages are worked out from the scores, maxima and weights, so this comes
    // after buildClass has set them. Names and dates do not enter into them.
    deriveAllMarks(*record, setup);
    return record;
}

// The page tests use the length of this text too, and take off the three characters of "P.1" to
// put another label in its place.
const std::string HEADER_TEXT =
    "CLASS: BIO-11A   TEACHER: J. Marsh   14-Dec-26                         P.1";

// The header line is in pica and bold. Condensed print starts after the two blanks of the rule
// line and stays on for the rest of the page; the reports below switch it off after the form feed.
std::string pageTop(const Codes& c) {
    return c.pica + "  " + c.boldOn + HEADER_TEXT + c.boldOff + CRLF + "  " + c.condensedOn +
           std::string(127, '=') + CRLF;
}

// After a margin of 4 and a name column of 24, each test takes 11 columns: 4 for the raw score, 2
// blanks, 3 for the percentage and 2 blanks. The class average is the one figure underlined.
// Unweighted, the last column totals the maxima, 20 + 8 + 50 = 78, and the test without a maximum
// adds nothing.
std::string report1(const Codes& c, bool weighted) {
    const std::string max =
        weighted ? "          MAX SCORE/WGT-->  20/20%     8/32.5%    50/47.5%   */0%       100%"
                 : "          MAX SCORE/WGT-->  20/0%      8/0%       50/0%      */0%       78";
    // Each "+" falls on the last of a test's 11 columns. The line comes after the third student
    // and again after Diaz, who is alone in the second group.
    const std::string separator =
        "    ------------------------"
        "----------+----------+----------+----------+----";
    return pageTop(c) + "                            09-12                 10-01                 " +
           CRLF + "                            Quiz1      Lab2       Exam       Proj       " +
           (weighted ? "TWgt" : "TMks") + CRLF +  //
           max + CRLF +
           "    ------------------------------------------------------------------------" + CRLF +
           "                            RawS  Per  RawS  Per  RawS  Per  RawS  Per  SAvg" + CRLF +
           "                            ---------  ---------  ---------  ---------  ----" + CRLF +
           "    Abbott, Ann               18   90   7.5   94    45   90     *    *  " +
           (weighted ? "  91" : "  90") + CRLF +
           "    Bell, Bo                  12   60     *    *    40   80     *    *    74" + CRLF +
           "    Cho, Cy                    x    x     *    *     *    *     *    *     *" + CRLF +
           separator + CRLF +
           "    Diaz, Di                  20  100     4   50  25.5   51     *    *  " +
           (weighted ? "  60" : "  63") + CRLF +  //
           separator + CRLF +
           "           TEST AVERAGE-->         83         72         74          *    " +
           c.underlineOn + (weighted ? "75" : "76") + c.underlineOff + CRLF + "    " +
           std::string(127, '=') + CRLF + "\x0c" + c.condensedOff;
}

// This layout drops the raw scores: the name column is 23 wide and each test takes 7, 3 for the
// percentage and 4 blanks. The weights have a line of their own, printed for a weighted class. It
// carries the total of 100%, so the maximum line shows a total just for the unweighted class. The
// heads are underlined by printer codes where the other report prints a row of dashes, and the
// closing rule is 126 long, not 127.
std::string report2(const Codes& c, bool weighted) {
    const std::string wgt =
        weighted ? "                   WGT-->  20%    32.5%  47.5%  0%     100%" + CRLF : "";
    const std::string separator = "    -------------------------------------------------------";
    return pageTop(c) +  //
           "                           09-12         10-01         " + CRLF +
           "                           Quiz1  Lab2   Exam   Proj   " +
           (weighted ? "TWgt" : "TMks") + CRLF + wgt +  //
           "             MAX SCORE-->   20      8     50      *    " + (weighted ? "" : "78") +
           CRLF +  //
           "    --------------------------------------------------------" + CRLF +
           "                           " + c.underlineOn + "Per" + c.underlineOff + "    " +
           c.underlineOn + "Per" + c.underlineOff + "    " + c.underlineOn + "Per" +
           c.underlineOff + "    " + c.underlineOn + "Per" + c.underlineOff + "    " +
           c.underlineOn + "SAvg" + c.underlineOff + CRLF +
           "    Abbott, Ann             90     94     90      *    " +
           (weighted ? "  91" : "  90") + CRLF +  //
           "    Bell, Bo                60      *     80      *      74" + CRLF +
           "    Cho, Cy                  x      *      *      *       *" + CRLF +  //
           separator + CRLF + "    Diaz, Di               100     50     51      *    " +
           (weighted ? "  60" : "  63") + CRLF +  //
           separator + CRLF + "        TEST AVERAGE-->     83     72     74      *      " +
           c.underlineOn + (weighted ? "75" : "76") + c.underlineOff + CRLF + "    " +
           std::string(126, '=') + CRLF + "\x0c" + c.condensedOff;
}

TEST(GradebookReport, SmallClassByHand) {
    // Two printers, two ways of averaging and two reports make eight outputs. Both reports print
    // from the same record, one after the other.
    for (const Codes& c : {DOT_MATRIX, LASER}) {
        for (bool weighted : {true, false}) {
            const SetupRecord setup = setupFor(c.entry);
            const auto record = smallClass(weighted, setup);
            for (ReportItem report : {ReportItem::Gradebook1, ReportItem::Gradebook2}) {
                SCOPED_TRACE(std::string(c.what) + (weighted ? ", weighted" : ", total marks") +
                             ", report " + std::to_string(static_cast<int>(report)));
                CollectingReportOutput out;
                EXPECT_EQ(printGradebookReport(*record, setup, jobFor(report, 1, 4), out),
                          ReportEnd::Finished);
                EXPECT_EQ(out.bytes, report == ReportItem::Gradebook1 ? report1(c, weighted)
                                                                      : report2(c, weighted));
                // One group for each student row, including Cho, who has no average; heads,
                // separators and the average line add none.
                EXPECT_EQ(out.groups, 4);
            }
        }
    }
}

// One test, a class in descending order of it: the students are numbered, every column moves
// four to the right, and the test's description follows the test names, underlined.
//   Essay, dated 09-20, out of 10, weight 100, "Persuasive essay":
//   Ames 9 (90%), Birch 8.5 (85%), Cole no score; test and class average 175 / 2 = 88.
TEST(GradebookReport, SingleTestNumberedByHand) {
    const SetupRecord setup = setupFor(1);
    auto record = buildClass({{10, 100}}, {{9}, {8.5f}, {N}});
    record->className = "BIO-11A";
    record->students[1].name = "Ames, Al";
    record->students[2].name = "Birch, Bea";
    record->students[3].name = "Cole, Cal";
    record->tests[1].name = "Essay";
    record->tests[1].date = "09-20";
    record->tests[1].description = "Persuasive essay";
    deriveAllMarks(*record, setup);
    const Codes& c = DOT_MATRIX;
    CollectingReportOutput out;
    EXPECT_EQ(printGradebookReport(*record, setup, jobFor(ReportItem::Gradebook1, 1, 1), out),
              ReportEnd::Finished);
    // The margin, the numbering and the name column.
    const std::string toFirstTest(4 + 4 + 24, ' ');
    // The numbering takes four columns between the margin and the name. Cole is both the third
    // student and the last, so one separator is printed and not two. The average of 87.5 shows as
    // 88.
    EXPECT_EQ(out.bytes,
              pageTop(c) +                              //
                  toFirstTest + "09-20      " + CRLF +  //
                  toFirstTest + "Essay      TWgt    " + c.underlineOn + "Persuasive essay" +
                  c.underlineOff + CRLF +                                     //
                  "              MAX SCORE/WGT-->  10/100%    100%" + CRLF +  //
                  "    -------------------------------------------" + CRLF +  //
                  toFirstTest + "RawS  Per  SAvg" + CRLF +                    //
                  toFirstTest + "---------  ----" + CRLF +                    //
                  "    1.  Ames, Al                   9   90    90" + CRLF +  //
                  "    2.  Birch, Bea               8.5   85    85" + CRLF +  //
                  "    3.  Cole, Cal                  *    *     *" + CRLF +  //
                  "    --------------------------------------+----" + CRLF +  //
                  "               TEST AVERAGE-->         88    " + c.underlineOn + "88" +
                  c.underlineOff + CRLF + "    " + std::string(127, '=') + CRLF + "\x0c" +
                  c.condensedOff);
}

// --- Page structure of larger classes ----------------------------------------------------------

// A class whose marks vary from student to student and test to test; the tests are dated.
std::unique_ptr<ClassRecord> sizedClass(int students, int tests, const SetupRecord& setup) {
    // The rows start without scores and are filled in below. Every test is out of 10 with weight
    // 1, so no test counts for more than another.
    auto record = buildClass(std::vector<TestColumn>(static_cast<std::size_t>(tests), {10, 1}),
                             ScoreRows(static_cast<std::size_t>(students)));
    for (int s = 1; s <= students; ++s) {
        for (int t = 1; t <= tests; ++t) {
            // The remainder runs from 0 to 12: 0 to 10 are scores, 11 becomes no score and 12
            // excused. Student 1 gets 7 + 3 = 10 on test 1, 13 % 13 = 0 on test 2, excused on test
            // 6 (25 % 13 = 12) and no score on test 10 (37 % 13 = 11).
            const int mark = (s * 7 + t * 3) % 13;
            record->rawScores(s, t) = mark == 11 ? N : mark == 12 ? X : static_cast<float>(mark);
        }
    }
    // Even "09-90" has just five characters, short enough for the narrow columns of report 2, so
    // both reports print their dates row.
    for (int t = 1; t <= tests; ++t) record->tests[t].date = "09-" + std::to_string(t);
    record->className = "BIO-11A";
    deriveAllMarks(*record, setup);
    return record;
}

// Splits at each CR LF pair and leaves the pair out, so two pairs in a row give an empty line.
// Text after the last pair fails the check and is missing from the result; empty text gives no
// lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(CRLF, start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// The pages a screen would show: the text between form feeds, as lines. The job ends with a
// form feed.
std::vector<std::vector<std::string>> pagesOf(const std::string& shown) {
    // A page is taken when its form feed is found, and its text must itself end with a line end,
    // as linesOf checks. Text that was cut short therefore needs a form feed added before it is
    // passed in.
    std::vector<std::vector<std::string>> pages;
    std::size_t start = 0;
    for (std::size_t end; (end = shown.find('\x0c', start)) != std::string::npos; start = end + 1)
        pages.push_back(linesOf(shown.substr(start, end - start)));
    EXPECT_EQ(start, shown.size()) << "text after the last form feed";
    return pages;
}

// A text shorter than the prefix compares as unequal and gives false, so short and empty lines
// need no check beforehand.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(GradebookReport, PagesAcrossBlocksAndCopies) {
    struct Case {
        std::string what;
        ReportItem report;
        int students, tests, copies;
        std::vector<std::string> labels;  // of each page, in order
        std::vector<int> rows;            // student rows on each page
        std::vector<int> columns;         // test columns on each page
    };
    const ReportItem R1 = ReportItem::Gradebook1, R2 = ReportItem::Gradebook2;
    // The digit of a label counts the groups of tests and the letter the blocks of 39 students.
    // All blocks of one group come before the next group: 40 students and 10 tests give 1a, 1b,
    // 2a, 2b, and a second copy starts again at 1a. Every case has at least two tests, so no row
    // is numbered.
    const std::vector<Case> cases = {
        {"one student", R1, 1, 3, 1, {"P.1"}, {1}, {3}},
        {"39 students: no letter", R2, 39, 2, 1, {"P.1"}, {39}, {2}},
        {"40 students: a and b", R1, 40, 2, 1, {"P.1a", "P.1b"}, {39, 1}, {2, 2}},
        {"90 students: three blocks",
         R2,
         90,
         3,
         1,
         {"P.1a", "P.1b", "P.1c"},
         {39, 39, 12},
         {3, 3, 3}},
        {"13 tests in report 1", R1, 5, 13, 1, {"P.1", "P.2"}, {5, 5}, {9, 4}},
        {"14 tests in report 2: one page", R2, 5, 14, 1, {"P.1"}, {5}, {14}},
        {"90 tests in report 2",
         R2,
         3,
         90,
         1,
         {"P.1", "P.2", "P.3", "P.4", "P.5", "P.6", "P.7"},
         {3, 3, 3, 3, 3, 3, 3},
         {14, 14, 14, 14, 14, 14, 6}},
        {"90 tests in report 1",
         R1,
         2,
         90,
         1,
         {"P.1", "P.2", "P.3", "P.4", "P.5", "P.6", "P.7", "P.8", "P.9", "P.10"},
         std::vector<int>(10, 2),
         std::vector<int>(10, 9)},
        {"two copies of blocks and pages across",
         R1,
         40,
         10,
         2,
         {"P.1a", "P.1b", "P.2a", "P.2b", "P.1a", "P.1b", "P.2a", "P.2b"},
         {39, 1, 39, 1, 39, 1, 39, 1},
         {9, 9, 1, 1, 9, 9, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool one = c.report == R1;
        // These widths explain the columns per page. In report 1, 4 + 24 + 9 * 11 + 4 = 131 is
        // exactly the widest line allowed. In report 2, 4 + 23 + 14 * 7 + 4 = 129 fits into 130,
        // and a fifteenth test would not.
        const std::size_t nameWidth = one ? 24 : 23, columnWidth = one ? 11 : 7;
        const std::size_t widest = 4 + (one ? 127 : 126);
        const SetupRecord setup = setupFor(1);
        const auto record = sizedClass(c.students, c.tests, setup);
        ReportJob job = jobFor(c.report, 1, c.tests);
        job.copies = c.copies;
        CollectingReportOutput out;
        EXPECT_EQ(printGradebookReport(*record, setup, job, out), ReportEnd::Finished);
        EXPECT_EQ(out.groups, std::accumulate(c.rows.begin(), c.rows.end(), 0))
            << "every student row is preceded by a look for the abort key";

        const auto pages = pagesOf(out.shown);
        // Fatal, because the loop uses the page index on the lists of labels, rows and columns as
        // well.
        ASSERT_EQ(pages.size(), c.labels.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const auto& lines = pages[p];
            // Every page after the first starts with one empty line.
            const std::size_t top = p == 0 ? 0 : 1;
            // Fatal for the same reason: the checks below index into the lines.
            ASSERT_GT(lines.size(), top + 8);
            if (p > 0) {
                EXPECT_EQ(lines[0], "");
            }
            EXPECT_TRUE(startsWith(lines[top], "  CLASS: BIO-11A   TEACHER: J. Marsh"));
            // A block letter takes one of the blanks before the label.
            EXPECT_EQ(lines[top].size(),
                      2 + HEADER_TEXT.size() - 3 - (c.students > 39 ? 1 : 0) + c.labels[p].size());
            EXPECT_EQ(lines[top].substr(lines[top].size() - c.labels[p].size()), c.labels[p]);
            EXPECT_EQ(lines.back(), "    " + std::string(widest - 4, '='));

            int rows = 0, dashLines = 0;
            for (const std::string& line : lines) {
                EXPECT_LE(line.size(), widest) << line;
                if (startsWith(line, "    Student ")) {
                    ++rows;
                    EXPECT_EQ(
                        line.size(),
                        4 + nameWidth + columnWidth * static_cast<std::size_t>(c.columns[p]) + 4)
                        << line;
                }
                // The row of dashes under report 1's heads starts after the name column, so this
                // prefix does not count it.
                if (startsWith(line, "    -")) ++dashLines;
            }
            EXPECT_EQ(rows, c.rows[p]);
            // The run of "-" under the heads, and a separator after every third student and
            // after the last.
            EXPECT_EQ(dashLines, 1 + (c.rows[p] + 2) / 3);
        }
    }
}

// The student rows of a report, as shown.
std::vector<std::string> studentRows(const std::string& shown, std::string_view prefix) {
    // Gathers matching rows from all pages in print order. The prefix has to include the four
    // blanks of the margin, and the text has to end with a form feed for pagesOf.
    std::vector<std::string> rows;
    for (const auto& page : pagesOf(shown))
        for (const std::string& line : page)
            if (startsWith(line, prefix)) rows.push_back(line);
    return rows;
}

TEST(GradebookReport, RankNumbersOnlyForOneTestInDescendingOrder) {
    struct Case {
        std::string what;
        std::vector<float> scores;  // on test 1, in class order
        int lastTest;
        bool numbered;
    };
    // Equal scores keep the order, and the expected order puts no score after the scores and
    // excused after no score. A single student counts as ordered. With two tests printed there are
    // no numbers, even when the first is in order.
    const std::vector<Case> cases = {
        {"descending, ties, then no score and excused", {9, 7, 7, N, X}, 1, true},
        {"one student out of order", {9, 7, 8}, 1, false},
        {"a score after no score", {N, 5}, 1, false},
        {"excused before no score", {X, N}, 1, false},
        {"one student", {4}, 1, true},
        {"descending, but two tests", {9, 7, 5}, 2, false},
        {"twelve students", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1, true},
    };
    for (ReportItem report : {ReportItem::Gradebook1, ReportItem::Gradebook2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what + ", report " + std::to_string(static_cast<int>(report)));
            const SetupRecord setup = setupFor(1);
            ScoreRows rows;
            // Test 2 is 3 for everyone. It is in the record in every case, so a report on test 1
            // alone must judge the order by the printed test and ignore that a second one exists.
            for (float score : c.scores) rows.push_back({score, 3});
            auto record = buildClass({{12, 50}, {12, 50}}, rows);
            deriveAllMarks(*record, setup);
            CollectingReportOutput out;
            printGradebookReport(*record, setup, jobFor(report, 1, c.lastTest), out);
            // The blank at the end of the prefix keeps "Student 10" to "Student 12" from matching
            // as well.
            const auto numbered = studentRows(out.shown, "    1.  Student 1 ");
            const auto plain = studentRows(out.shown, "    Student 1 ");
            EXPECT_EQ(numbered.size(), c.numbered ? 1u : 0u);
            EXPECT_EQ(plain.size(), c.numbered ? 0u : 1u);
            if (c.scores.size() >= 10) {
                EXPECT_EQ(studentRows(out.shown, "    9.  Student 9 ").size(), 1u);
                // A two-digit number is followed by one blank where a single digit has two, so the
                // names stay in line.
                EXPECT_EQ(studentRows(out.shown, "    10. Student 10 ").size(), 1u);
            }
        }
    }
}

TEST(GradebookReport, DatesRowDecision) {
    struct Case {
        std::string what;
        ReportItem report;
        std::vector<std::string> dates;
        bool datesRow;
    };
    const ReportItem R1 = ReportItem::Gradebook1, R2 = ReportItem::Gradebook2;
    // The rule differs by report. Report 1 prints the row as soon as one test has a date. Report 2
    // has columns of 7 and drops the whole row if one date is longer than 6, since 7 characters
    // would leave no blank before the next date.
    const std::vector<Case> cases = {
        {"report 1, one date", R1, {"", "09-12", ""}, true},
        {"report 1, an 8-character date", R1, {"09-12-26", ""}, true},
        {"report 1, no dates", R1, {"", ""}, false},
        {"report 2, 6-character dates", R2, {"Sep 12", "", "Oct 1"}, true},
        {"report 2, one 7-character date", R2, {"09-12", "Sep. 12"}, false},
        {"report 2, one 8-character date", R2, {"09-12-26", "09-12"}, false},
        {"report 2, no dates", R2, {"", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SetupRecord setup = setupFor(1);
        auto record = sizedClass(2, static_cast<int>(c.dates.size()), setup);
        // Overwrites every date that sizedClass has set, with an empty one where the case says so;
        // otherwise the "no dates" cases would still have dates.
        for (std::size_t t = 0; t < c.dates.size(); ++t)
            record->tests[static_cast<int>(t) + 1].date = c.dates[t];
        CollectingReportOutput out;
        printGradebookReport(*record, setup, jobFor(c.report, 1, static_cast<int>(c.dates.size())),
                             out);
        const auto pages = pagesOf(out.shown);
        ASSERT_EQ(pages.size(), 1u);
        // Below the header's double rule: the dates row, or the test names at once.
        const std::string& third = pages[0][2];
        // When there is no dates row, the names start right after margin and name column, at 4 +
        // 24 = 28 in report 1 and 4 + 23 = 27 in report 2.
        EXPECT_EQ(third.find("T1"),
                  c.datesRow ? std::string::npos : 27 + (c.report == R1 ? 1u : 0u))
            << third;
        if (c.datesRow) {
            const std::size_t width = c.report == R1 ? 11 : 7;
            std::string expected = std::string(c.report == R1 ? 28 : 27, ' ');
            // Each date is padded to the column width, and an empty one becomes a column of
            // blanks, so later dates stay above their own tests.
            for (const std::string& date : c.dates)
                expected += (date + std::string(width, ' ')).substr(0, width);
            EXPECT_EQ(third, expected);
        }
    }
}

TEST(GradebookReport, StudentNumberInPlaceOfTheName) {
    struct Case {
        std::string category1, category2;  // abbreviations
        std::string printed;               // of the first student
    };
    // The cases fix three rules: "SN" is matched in upper or lower case, either category may carry
    // it, and when both do, the second category supplies the number.
    const std::vector<Case> cases = {
        {"HRm", "SN", "S-0042"},
        {"SN", "HRm", "Room 12"},
        {"sn", "Grp", "Room 12"},
        {"SN", "sn", "S-0042"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category1 + "/" + c.category2);
        SetupRecord setup = setupFor(1);
        setup.category1Abbreviation = c.category1;
        setup.category2Abbreviation = c.category2;
        // One student with one test counts as being in order, which is why the row looked for
        // below carries the number 1.
        auto record = sizedClass(1, 1, setup);
        record->students[1].category1 = "Room 12";
        record->students[1].category2 = "S-0042";
        for (ReportItem report : {ReportItem::Gradebook1, ReportItem::Gradebook2}) {
            ReportJob job = jobFor(report, 1, 1);
            job.useStudentNumber = true;
            CollectingReportOutput out;
            printGradebookReport(*record, setup, job, out);
            // The student number is padded to the full name column, so the check also shows that
            // nothing else is printed in that column.
            const std::string padded = (c.printed + std::string(24, ' '))
                                           .substr(0, report == ReportItem::Gradebook1 ? 24 : 23);
            EXPECT_EQ(studentRows(out.shown, "    1.  " + padded).size(), 1u);
        }
    }
}

// Names and descriptions keep their code-page bytes; a name longer than its column is cut.
TEST(GradebookReport, FullWidthNamesAndDescriptions) {
    // The name uses the bytes 0x80 to 0x95 and the description 0xB0 to 0xDB, all outside ASCII.
    // Each byte takes one column, so the 22 bytes are followed by 2 blanks in report 1 and by 1 in
    // report 2.
    std::string name22, description44;
    for (int i = 0; i < 22; ++i) name22 += static_cast<char>(0x80 + i);
    for (int i = 0; i < 44; ++i) description44 += static_cast<char>(0xB0 + i);
    const std::string name30 = "Wolfeschlegelsteinhausen, Hub";  // 29 characters
    const SetupRecord setup = setupFor(1);
    auto record = sizedClass(2, 1, setup);
    record->rawScores(1, 1) = 2;
    record->rawScores(2, 1) = 8;  // ascending: no numbering
    // sizedClass has already derived the marks once; the two scores changed since then, so they
    // are derived again.
    deriveAllMarks(*record, setup);
    record->students[1].name = name22;
    record->students[2].name = name30;
    record->tests[1].description = description44;
    for (ReportItem report : {ReportItem::Gradebook1, ReportItem::Gradebook2}) {
        SCOPED_TRACE(static_cast<int>(report));
        const std::size_t width = report == ReportItem::Gradebook1 ? 24 : 23;
        CollectingReportOutput out;
        printGradebookReport(*record, setup, jobFor(report, 1, 1), out);
        EXPECT_EQ(studentRows(out.shown, "    " + name22 + std::string(width - 22, ' ')).size(),
                  1u);
        const auto cut = studentRows(out.shown, "    " + name30.substr(0, width));
        ASSERT_EQ(cut.size(), 1u);
        // Report 1 has room for the 24 letters before the comma, report 2 for one fewer. The place
        // after the column must not hold the next character of the name, which shows that a long
        // name does not run into the marks.
        EXPECT_NE(cut[0][4 + width], name30[width]);
        // Looked for in the raw bytes because the underline codes around the description are part
        // of the check. The test name is padded to its column, 2 + 9 = 11 or 2 + 5 = 7.
        EXPECT_NE(out.bytes.find("T1" + std::string(report == ReportItem::Gradebook1 ? 9 : 5, ' ') +
                                 "TWgt    \x1b-1" + description44 + "\x1b-0\r\n"),
                  std::string::npos);
    }
}

// Right-justified values keep their rightmost characters: a raw score of 125.5 in report 1's
// four places. A maximum above 999 does not fit report 2's three places and prints as "***"
// rather than as its last three digits; 999 still fits.
TEST(GradebookReport, WideValuesKeepTheirRightmostCharacters) {
    const SetupRecord setup = setupFor(1);
    // 125.5 out of 20 is 627.5%, shown as 628; 500 out of 1000 is 50%; with equal weights (628 +
    // 50) / 2 = 339. The raw score needs five places and has four, so its first digit is lost.
    auto record = buildClass({{20, 50}, {1000, 50}}, {{125.5f, 500}});
    record->students[1].name = "Ames";
    deriveAllMarks(*record, setup);  // 628% and 50%, average 339
    CollectingReportOutput out1;
    printGradebookReport(*record, setup, jobFor(ReportItem::Gradebook1, 1, 2), out1);
    EXPECT_EQ(
        studentRows(out1.shown, "    Ames "),
        std::vector<std::string>{"    Ames" + std::string(20, ' ') + "25.5  628   500   50   339"});
    const struct {
        std::int16_t maxScore;
        std::string printed;
    } maxima[] = {{999, "999"}, {1000, "***"}, {32767, "***"}};
    for (const auto& m : maxima) {
        SCOPED_TRACE(m.maxScore);
        // The marks are not derived again after this change, as the check below looks at the line
        // of maxima and not at the percentages.
        record->tests[2].maxScore = m.maxScore;
        CollectingReportOutput out2;
        printGradebookReport(*record, setup, jobFor(ReportItem::Gradebook2, 1, 2), out2);
        EXPECT_NE(out2.shown.find("MAX SCORE-->   20    " + m.printed + "    \r\n"),
                  std::string::npos);
    }
}

// --- Abort and failure -------------------------------------------------------------------------

TEST(GradebookReport, AbortKeyStopsAtOnce) {
    const SetupRecord setup = setupFor(1);
    const auto record = sizedClass(5, 3, setup);
    // Stopping at group 1, 3 or 5 leaves 0, 2 or 4 rows. None of these is a multiple of three
    // except 0, so after the first stop the text ends with a row and not with a separator.
    for (int abortAt : {1, 3, 5}) {
        SCOPED_TRACE(abortAt);
        CollectingReportOutput out;
        out.abortAtGroup = abortAt;
        EXPECT_EQ(printGradebookReport(*record, setup, jobFor(ReportItem::Gradebook1, 1, 3), out),
                  ReportEnd::Aborted);
        EXPECT_EQ(out.callsAfterStop, 0);
        // The header and the students before the key, and nothing more.
        const auto rows = studentRows(out.shown + "\x0c", "    Student ");
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(abortAt - 1));
        // With no student printed the text ends with the dashes under the heads. The last row is
        // looked up in the other case alone, because the list is empty when the first group is
        // aborted.
        EXPECT_TRUE(out.shown.ends_with(abortAt == 1 ? "---------  ---------  ---------  ----\r\n"
                                                     : rows.back() + "\r\n"));
    }
}

TEST(GradebookReport, FailingDestinationStopsAtOnce) {
    const SetupRecord setup = setupFor(27);
    // 40 students make two blocks and 12 tests fit across one page of report 2, so the two copies
    // give four pages, and the call in the middle falls well inside the job.
    const auto record = sizedClass(40, 12, setup);
    ReportJob job = jobFor(ReportItem::Gradebook2, 1, 12);
    job.copies = 2;
    CollectingReportOutput whole;
    ASSERT_EQ(printGradebookReport(*record, setup, job, whole), ReportEnd::Finished);
    // The complete run supplies the number of calls. Its last call is tried too, because a failure
    // there must still be returned as a failure although nothing is left to print.
    for (int failAt : {1, 2, whole.calls / 2, whole.calls}) {
        SCOPED_TRACE(failAt);
        CollectingReportOutput out;
        out.failAtCall = failAt;
        EXPECT_EQ(printGradebookReport(*record, setup, job, out), ReportEnd::Failed);
        EXPECT_EQ(out.calls, failAt);
        EXPECT_EQ(out.callsAfterStop, 0);
        // What was collected before the failure has to be the beginning of the complete output, so
        // nothing was skipped, repeated or sent in another order.
        EXPECT_EQ(out.bytes, whole.bytes.substr(0, out.bytes.size()));
    }
}

}  // namespace
}  // namespace svnx
