/*
 * Checks the individual grade report by printing small made-up classes into a collecting output
 * and comparing what arrived with pages put together here. One test compares a full page byte for
 * byte; the others look at one part at a time: headings, the average line, page breaks, several
 * reports on a page, descriptions and the abort. A test takes its setup first, builds the class
 * record from it, fills a job and options, prints, and then reads the output. The raw bytes serve
 * where printer codes matter, and the shown text, which leaves the codes out, where only the
 * layout does.
 */
#include "logic/reports/individual_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/collecting_report_output.h"
#include "support/student_report_pages.h"

namespace svnx {
namespace {

using namespace test_support;

// --- Individual grade report -----------------------------------------------------------------

std::string individualPage(const Codes& c, bool weighted) {
    // The expected page for student 2 is written out as literals, not computed, so a wrong sum or
    // column in the report cannot repeat itself here. Only the Codes differ between printers;
    // weighted changes the third column and the footer.
    const std::string heading = weighted
                                    ? "Test      Date     Weight (%)   Score (%)   Test Avg (%)"
                                    : "Test      Date     Points/Max   Score (%)   Test Avg (%)";
    // 12.5 of 20 is 62.5 and prints as 63. Lab2 is excused: its score is an x and its date stays
    // blank, but its weight or maximum is still shown. The blanks at the end of a row are part of
    // the page.
    const std::vector<std::string> tests =
        weighted ? std::vector<
                       std::string>{"Quiz1    09-12         20          63            77        ",
                                    "Lab2                   30          x             90        ",
                                    "Exam     10-01         50          80            85        "}
                 : std::vector<std::string>{
                       "Quiz1    09-12      12.5/20        63            77        ",
                       "Lab2                   x/10        x             90        ",
                       "Exam     10-01        40/50        80            85        "};
    // The order of the codes counts, because the page is compared byte by byte: wide, bold and
    // pica are set back after GRADE REPORT and before that line ends. The ruled line below it is
    // 65 underlined blanks, not dashes, so the first row of dashes on the page is the one under
    // the tests.
    std::string page = schoolLines() + M + "BIO-11A: Biology 11" + CRLF + CRLF +             //
                       centred(c, "FIRST TERM") + CRLF +                                     //
                       centred(c, "GRADE REPORT") + c.wideOff + c.boldOff + c.pica + CRLF +  //
                       M + underlined(c, blanks(65)) + CRLF + CRLF +                         //
                       M + bold(c, "Student: ") + "Bell, Bo" + CRLF +                        //
                       M + bold(c, "For the period: ") +
                       "09-12 to 10-01 (*: No Score, x: Excused NS)" + CRLF + CRLF +  //
                       M + underlined(c, heading) + c.condensedOff + CRLF + CRLF;
    // A test line ends with condensedOff even though no description was asked for and nothing
    // switched condensed print on.
    for (const std::string& line : tests) page += M + line + c.condensedOff + CRLF;
    page += M + std::string(65, '-') + CRLF;
    // Both modes give 75 percent because the excused Lab2 drops out: 12.5 + 40 = 52.5 of 20 + 50 =
    // 70 points, and by weight (62.5 x 20 + 80 x 50) / 70 = 75. Only total marks print the points,
    // and there the class label is the shorter one.
    page += M + bold(c, "Student Avg: ") + "75% B" +
            (weighted ? "" : bold(c, "  Tot Pts: ") + "52.5/70") +
            bold(c, weighted ? "  Class Average: " : "  Class Avg: ") + "83% A" + CRLF;
    page += M + bold(c, "Total Absences: ") + "0     " + bold(c, "Unauth'd Abs: ") + "0     " +
            bold(c, "Times Late: ") + "1" + CRLF;
    // The comment block keeps its four lines even when just the second has text, so the teacher
    // and signature lines stay at the same height.
    page += CRLF + commentLines(c, {"", "Keep it up", "", ""}) + CRLF + CRLF + teacherLine(c) +
            CRLF + signatureLine(c);
    // The form feed is split off as a literal of its own after the last line end; it closes the
    // page.
    return page + CRLF + "\x0c";
}

// Switches on the three footer parts. The number of tests matters only for the comment layout,
// which turns compact at 35 tests, so pass the number the job will really print.
IndividualOptions fullOptions(int tests) {
    IndividualOptions o;
    o.includeComments = true;
    o.commentLayout = commentLayoutFor(true, tests);
    o.includeAverages = true;
    o.includeAttendance = true;
    return o;
}

// Runs the four combinations of two printers and two ways of marking against the page built by
// individualPage.
TEST(IndividualReport, OnePageByHand) {
    for (const Codes& c : {DOT_MATRIX, LASER}) {
        for (bool weighted : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (weighted ? ", weighted" : ", total marks"));
            const SetupRecord setup = setupFor(c.entry);
            const auto record = smallClass(weighted, setup);
            TaggedComments comments;
            // The key is the student's number, the same 2 that is chosen for printing below.
            comments[2] = {"", "Keep it up", "", ""};
            CollectingReportOutput out;
            EXPECT_EQ(printIndividualPages(
                          *record, setup,
                          studentJob(ReportItem::IndividualGradeReport, GradeFormat::Both),
                          fullOptions(3), chosen({2}), comments, out),
                      ReportEnd::Finished);
            EXPECT_EQ(out.bytes, individualPage(c, weighted));
            // The output is asked once before each test line, so one student with three tests
            // makes three groups. AbortBeforeATestLine relies on the same count.
            EXPECT_EQ(out.groups, 3);
        }
    }
}

// The first flag swaps Weight for Points/Max, both padded to one width so that the later columns
// do not move. The blanks at the end of the description heading are part of it.
TEST(IndividualReport, ColumnHeadings) {
    EXPECT_EQ(individualHeading(true, false, false), "Test      Date     Weight (%)   Score (%)");
    EXPECT_EQ(individualHeading(false, false, false), "Test      Date     Points/Max   Score (%)");
    EXPECT_EQ(individualHeading(true, true, true),
              "Test      Date     Weight (%)   Score (%)   Test Avg (%)"
              "   Test/Assignment Description             ");
    // Without comments the layout is None however many tests there are. With them, 34 tests is the
    // last count with the full layout and 35 the first with the compact one.
    EXPECT_EQ(commentLayoutFor(false, 50), CommentLayout::None);
    EXPECT_EQ(commentLayoutFor(true, 34), CommentLayout::Full);
    EXPECT_EQ(commentLayoutFor(true, 35), CommentLayout::Compact);
}

// The footer's first line for a student and range: the grade, the points and the class.
TEST(IndividualReport, AverageLineCases) {
    const Codes& c = DOT_MATRIX;
    // One row sets the student, the range of tests and the format, and gives the line expected
    // directly under the dashes.
    struct Case {
        bool weighted;
        int student, first, last;
        GradeFormat format;
        bool averages;
        std::string line;  // empty: no average line
    };
    // In the fourth case student 1 has 9 of 10 and 45 of 50 in tests 2 and 3, so 54/60 or 90
    // percent. A numeric average keeps the blank after its percent sign where the letter would
    // follow, while a letter alone has none. Turning averages off removes the class figure but
    // leaves the student's own.
    const Case cases[] = {
        // No average: an asterisk and one blank; no score in the range: "*/" and 0.
        {false, 3, 1, 3, GradeFormat::Numeric, true,
         bold(c, "Student Avg: ") + "* " + bold(c, "  Tot Pts: ") + "*/0" +
             bold(c, "  Class Avg: ") + "83% "},
        {true, 3, 1, 3, GradeFormat::Both, false, bold(c, "Student Avg: ") + "* *"},
        {true, 1, 1, 3, GradeFormat::Letter, true,
         bold(c, "Student Avg: ") + "A" + bold(c, "  Class Average: ") + "A"},
        {false, 1, 2, 3, GradeFormat::Numeric, false,
         bold(c, "Student Avg: ") + "90% " + bold(c, "  Tot Pts: ") + "54/60"},
        // A range that does not end at the last test has no average line.
        {true, 1, 1, 2, GradeFormat::Both, true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("student " + std::to_string(k.student) + ", tests " + std::to_string(k.first) +
                     ".." + std::to_string(k.last));
        const SetupRecord setup = setupFor(c.entry);
        const auto record = smallClass(k.weighted, setup);
        ReportJob job = studentJob(ReportItem::IndividualGradeReport, k.format);
        job.firstTest = k.first;
        job.lastTest = k.last;
        // Comments and attendance keep their defaults, so nothing but the average line can stand
        // between the dashes and the end of the page.
        IndividualOptions o;
        o.includeAverages = k.averages;
        CollectingReportOutput out;
        printIndividualPages(*record, setup, job, o, chosen({k.student}), {}, out);
        const std::string rule = M + std::string(65, '-') + CRLF;
        const std::size_t at = out.bytes.find(rule);
        // This has to stop the test: with npos the sum in the next line would wrap round and
        // substr would start at a meaningless place.
        ASSERT_NE(at, std::string::npos);
        const std::string after = out.bytes.substr(at + rule.size());
        // The whole remainder is compared, so an unwanted extra line fails too. Without an average
        // line just one line end and the form feed are left.
        EXPECT_EQ(after, (k.line.empty() ? "" : M + k.line + CRLF) + CRLF + "\x0c");
    }
}

// A class of `students` with `tests` dated tests, all with marks.
std::unique_ptr<ClassRecord> sizedClass(int students, int tests, const SetupRecord& setup) {
    // The rows start empty and the scores are written straight into the record below, where
    // students and tests count from 1.
    auto record = buildClass(std::vector<TestColumn>(static_cast<std::size_t>(tests), {10, 1}),
                             ScoreRows(static_cast<std::size_t>(students)));
    // The remainder keeps scores between 0 and 10: student 1 gets 2 in test 1, 10 in test 9 and 0
    // in test 10. A zero is a mark here, not a missing score.
    for (int s = 1; s <= students; ++s)
        for (int t = 1; t <= tests; ++t) record->rawScores(s, t) = static_cast<float>((s + t) % 11);
    for (int t = 1; t <= tests; ++t) {
        record->tests[t].name = "T" + std::to_string(t);
        record->tests[t].date = "09-" + std::to_string(t);
    }
    // Must come after the raw scores are in place, since the derived marks are worked out from
    // them.
    deriveAllMarks(*record, setup);
    return record;
}

// Cuts at CRLF and drops the two characters. Empty lines are kept, but an empty rest after the
// last CRLF is not: "a", CRLF, CRLF, "b" gives three entries, and "a", CRLF gives one.
std::vector<std::string> linesOf(const std::string& page) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = page.find(CRLF, start)) != std::string::npos; start = end + 2)
        lines.push_back(page.substr(start, end - start));
    if (start < page.size()) lines.push_back(page.substr(start));
    return lines;
}

// Compares the 8 characters of the margin, the name and one blank. The blank is needed: without it
// the line of T10 would also pass as T1. A line shorter than that simply does not match.
bool isTestLine(const std::string& line, int test) {
    const std::string name = "T" + std::to_string(test);
    return line.compare(0, 8 + name.size() + 1, M + name + " ") == 0;
}

// One report per page: 39 tests to a page, "[Cont'd]" under the dashed rule of a page that
// goes on, the full header again on the next; the compact layout from 35 tests on.
TEST(IndividualReport, PagesOfOneStudent) {
    // testsPerPage lists the pages of one student, so 90 tests give 39 + 39 + 12; compact tells
    // which heading and footer to expect.
    struct Case {
        int tests;
        std::vector<int> testsPerPage;
        bool compact;
    };
    const Case cases[] = {{34, {34}, false},
                          {35, {35}, true},
                          {39, {39}, true},
                          {40, {39, 1}, true},
                          {90, {39, 39, 12}, true}};
    const SetupRecord setup = setupFor(1);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.tests) + " tests");
        const auto record = sizedClass(2, k.tests, setup);
        ReportJob job = studentJob(ReportItem::IndividualGradeReport, GradeFormat::Numeric);
        job.lastTest = k.tests;
        job.copies = 1;
        CollectingReportOutput out;
        printIndividualPages(*record, setup, job, fullOptions(k.tests), chosen({1, 2}), {}, out);
        const std::vector<std::string> pages = splitPages(out.shown);
        // Two students in one copy, plus the empty piece that splitPages leaves after the last
        // form feed. For 90 tests that is 2 x 3 + 1 = 7.
        ASSERT_EQ(pages.size(), 2 * k.testsPerPage.size() + 1);
        EXPECT_EQ(pages.back(), "");
        int first = 1;
        for (std::size_t p = 0; p < pages.size() - 1; ++p) {
            // Gives the page's place within its student's report. With three pages each, p = 3 is
            // part 0 again, and the test numbers restart at 1 for the second student.
            const std::size_t part = p % k.testsPerPage.size();
            if (part == 0) first = 1;
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const std::vector<std::string> lines = linesOf(pages[p]);
            const int count = k.testsPerPage[part];
            const bool last = part + 1 == k.testsPerPage.size();
            // Every page has the full header: school line, class line, the report's name.
            EXPECT_EQ(countOf(pages[p], "GRADE REPORT"), 1);
            auto firstTest = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return isTestLine(l, first);
            });
            // Must hold before the iterator is used, because the checks below step back one line
            // from it and forward over the tests.
            ASSERT_NE(firstTest, lines.end());
            // The heading and an empty line before the tests except in the compact layout.
            EXPECT_EQ(*(firstTest - 1) == "", !k.compact);
            for (int i = 0; i < count; ++i) EXPECT_TRUE(isTestLine(*(firstTest + i), first + i));
            EXPECT_EQ(*(firstTest + count), M + std::string(65, '-'));
            if (!last) {
                EXPECT_EQ(*(firstTest + count + 1), "");
                // 57 blanks and the 8 characters of the mark make 65, so it ends flush with the
                // dashes.
                EXPECT_EQ(*(firstTest + count + 2), M + blanks(57) + "[Cont'd]");
                EXPECT_EQ(firstTest + count + 3, lines.end());
            } else {
                EXPECT_EQ(countOf(pages[p], "[Cont'd]"), 0);
                // Compact: the signature follows the comment block after one line end, and
                // there is no teacher line.
                EXPECT_EQ(countOf(pages[p], "Teacher: " + blanks(30)), k.compact ? 0 : 1);
                // No comments were passed, so the text searched for starts with 55 blanks and runs
                // on to the first label to be signed: the parent's in the compact layout, the
                // teacher's in the full one.
                const std::string close = blanks(55) + emptyLines(k.compact ? 2 : 3) +
                                          (k.compact ? M + blanks(18) + "Parent/Guardian: "
                                                     : M + blanks(26) + "Teacher: ");
                EXPECT_NE(pages[p].find(close), std::string::npos);
            }
            // For 90 tests the first numbers of the pages are 1, 40 and 79.
            first += count;
        }
    }
}

// Several per page: each report counts its tests and nine lines; a page holds up to 60.
TEST(IndividualReport, SeveralPerPage) {
    // With 21 tests a report takes 21 + 9 = 30 lines, so two fill the 60 exactly. With 1 test it
    // takes 10 and six fit; with 20 it takes 29, and a third would need 87; with 10 it takes 19,
    // and three make 57.
    struct Case {
        int tests, students;
        std::vector<int> perPage;
    };
    const Case cases[] = {
        {21, 3, {2, 1}}, {21, 2, {2}}, {1, 7, {6, 1}}, {20, 5, {2, 2, 1}}, {10, 4, {3, 1}}};
    const SetupRecord setup = setupFor(1);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.tests) + " tests, " + std::to_string(k.students) +
                     " students");
        const auto record = sizedClass(k.students, k.tests, setup);
        ReportJob job = studentJob(ReportItem::IndividualGradeReport, GradeFormat::Numeric);
        job.lastTest = k.tests;
        // The second copy starts on a new page instead of filling up the last one. Three students
        // with 21 tests therefore give pages of 2, 1, 2 and 1 reports, which is why the page index
        // below is taken modulo one copy's pages.
        job.copies = 2;
        IndividualOptions o;
        o.severalPerPage = true;
        StudentSelection all = everyStudent(k.students);
        CollectingReportOutput out;
        printIndividualPages(*record, setup, job, o, all, {}, out);
        const std::vector<std::string> pages = splitPages(out.shown);
        ASSERT_EQ(pages.size(), 2 * k.perPage.size() + 1);
        EXPECT_EQ(pages.back(), "");
        for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            EXPECT_EQ(countOf(pages[p], "Student: "), k.perPage[p % k.perPage.size()]);
            EXPECT_EQ(countOf(pages[p], M + std::string(65, ':')), k.perPage[p % k.perPage.size()]);
            EXPECT_EQ(countOf(pages[p], "GRADE REPORT"), 0) << "the reduced header";
            // Only the very first page starts right at the margin; later ones, including the first
            // of the second copy, begin with empty lines.
            const std::string lead = (p == 0 ? "" : emptyLines(3)) + M;
            EXPECT_EQ(pages[p].substr(0, lead.size()), lead);
        }
        // The reduced header: name and date in 56 characters, the course and the teacher.
        EXPECT_NE(out.shown.find(M + "Student: Student 1" + blanks(56 - 9 - 9) + "14-Dec-26" +
                                 CRLF + M + "Course:    Teacher: J. Marsh" + CRLF),
                  std::string::npos);
    }
}

// Looks at the raw bytes, because the codes around the text are the point here.
TEST(IndividualReport, DescriptionsPrintCondensed) {
    const Codes& c = DOT_MATRIX;
    const SetupRecord setup = setupFor(c.entry);
    const auto record = smallClass(true, setup);
    IndividualOptions o;
    o.includeAverages = true;
    o.includeDescriptions = true;
    CollectingReportOutput out;
    printIndividualPages(*record, setup,
                         studentJob(ReportItem::IndividualGradeReport, GradeFormat::Numeric), o,
                         chosen({1}), {}, out);
    // Underlining is opened before the condensed code and closed before condensedOff, so the two
    // nest crosswise and their order must stay as it is.
    EXPECT_NE(out.bytes.find(M + c.underlineOn + "\x0f" + individualHeading(true, true, true) +
                             c.underlineOff + c.condensedOff + CRLF),
              std::string::npos);
    EXPECT_NE(
        out.bytes.find(M + "\x0f" +
                       "Exam     10-01         50          90            85        Unit exam" +
                       c.condensedOff + CRLF),
        std::string::npos);
}

TEST(IndividualReport, AbortBeforeATestLine) {
    const SetupRecord setup = setupFor(1);
    const auto record = smallClass(true, setup);
    CollectingReportOutput out;
    // Student 1 uses groups 1 to 3 and student 2's Quiz1 is group 4, so group 5 stops before Lab2.
    // That leaves Quiz1 printed twice and Lab2 once.
    out.abortAtGroup = 5;  // before the second student's second test
    EXPECT_EQ(
        printIndividualPages(*record, setup,
                             studentJob(ReportItem::IndividualGradeReport, GradeFormat::Numeric),
                             {}, chosen({1, 2}), {}, out),
        ReportEnd::Aborted);
    EXPECT_EQ(countOf(out.shown, "Quiz1"), 2);
    EXPECT_EQ(countOf(out.shown, "Lab2"), 1);
    EXPECT_EQ(out.callsAfterStop, 0);
}
}  // namespace
}  // namespace svnx
