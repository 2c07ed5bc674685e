/*
 * Runs the missing-assignments report on small classes built in memory and checks the exact bytes,
 * the page breaks, the key of test names and the average with zeros. Scores go in first, then
 * deriveAllMarks works out the averages, and only then is the report printed into a
 * CollectingReportOutput. That collector gives the tests the raw bytes, the text that pagesOf
 * splits into pages, and a count of groups. Expected strings are put together from the control
 * codes of the same printer entry as the setup, so both sides must use one entry.
 */
#include "logic/reports/missing_assignments_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/report_pages.h"

namespace svnx {
namespace {

using namespace test_support;

// The two flags are independent parameters, yet the cases below set them both on or both off. With
// descriptions off, the report ends with a key to the test names, which adds at least one page.
ReportJob missingJob(bool descriptions, bool headings) {
    ReportJob job;
    job.reportNumber = ReportItem::MissingAssignments;
    job.reportName = "Missing Assignments";
    job.dateText = "14-Dec-26";
    job.reportTitle = "FIRST TERM";
    job.testDescriptions = descriptions;
    job.headingsPerStudent = headings;
    return job;
}

// Quiz1 out of 20, weight 30, "Cell quiz"; Lab2 out of 10, weight 70, "Microscope lab"; Proj
// with no maximum yet.
//   Abbott  16 (80%)  *         average 80; with zeros (100 - 70) x 80 / 100 = 24
//   Bell    18        9         nothing missing: left out
//   Cho     x         *         no average; with zeros 0 over the 70 left
//   Diaz    *         *         no average; with zeros 0
std::unique_ptr<ClassRecord> missingClass(const SetupRecord& setup) {
    // Each column is {maximum, weight}, with -1 for a maximum not yet set, and each inner row
    // holds one student's scores. N is a missing score and X an excused one. Everyone has N under
    // Proj, but without a maximum it counts as missing for nobody, so it appears only in the key.
    auto record =
        buildClass({{20, 30}, {10, 70}, {-1, 0}}, {{16, N, N}, {18, 9, N}, {X, N, N}, {N, N, N}});
    record->schoolName = "Hillcrest High";
    record->className = "BIO-11A";
    const char* names[] = {"Abbott, Ann", "Bell, Bo", "Cho, Cy", "Diaz, Di"};
    // Students and tests count from 1 while these arrays count from 0, so students[1] takes
    // names[0].
    for (int s = 1; s <= 4; ++s) record->students[s].name = names[s - 1];
    const char* tests[] = {"Quiz1", "Lab2", "Proj"};
    const char* descriptions[] = {"Cell quiz", "Microscope lab", ""};
    for (int t = 1; t <= 3; ++t) {
        record->tests[t].name = tests[t - 1];
        record->tests[t].description = descriptions[t - 1];
    }
    // The averages come from the scores, so this must follow every change to them and come before
    // printing.
    deriveAllMarks(*record, setup);
    return record;
}

// Wraps only the words of a heading; the blanks between two headings stay outside the codes and so
// are not underlined.
std::string u(const PrintedCodes& c, const std::string& text) {
    return c.underlineOn + text + c.underlineOff;
}

TEST(MissingAssignments, SmallClassByHand) {
    const PrintedCodes& c = DOT_MATRIX;
    const SetupRecord setup = setupWithPrinter(c.entry);
    const auto record = missingClass(setup);
    const std::string m(8, ' ');
    const std::string top = pageTop(c, {.name = "MISSING ASSIGNMENTS"});
    // Name and dots together fill 24 columns: "Abbott, Ann " is 12 characters plus 12 dots, "Cho,
    // Cy " is 8 plus 16. Lines without a name start with 24 blanks instead, which keeps the test
    // names in one column.
    const std::string abbott = "Abbott, Ann " + std::string(12, '.');
    const std::string cho = "Cho, Cy " + std::string(16, '.');
    const std::string diaz = "Diaz, Di " + std::string(15, '.');
    // Each test field is 16 columns wide: 7 characters and 9 blanks for Quiz1, 6 and 10 for Lab2.
    const std::string quiz = "  Quiz1" + blanksOf(9), lab = "  Lab2" + blanksOf(10);
    // The two averages are right-aligned in four columns each, with nine blanks between, 17
    // columns in all. Abbott's 80 stands on the 30 scored out of a weight of 100, hence 24 with
    // zeros.
    const std::string figures[] = {"  80" + blanksOf(9) + "  24", "   *" + blanksOf(9) + "   0",
                                   "   *" + blanksOf(9) + "   0"};

    // Without descriptions: the students, then a key to the test names on a page of its own.
    {
        CollectingReportOutput out;
        ASSERT_EQ(printMissingAssignments(*record, setup, missingJob(false, false), out),
                  ReportEnd::Finished);
        // Averages stand only on a student's first line: Diaz's second missing test follows 24
        // blanks and has none. A blank line closes each student. The key's page begins with three
        // line ends that the first page does not have, and it lists all the tests, even Proj with
        // its empty description.
        const std::string expected =
            top + m + blanksOf(24) + u(c, "Assignments") + "  " + u(c, "Current Avg") + "  " +
            u(c, "With Zeros") + CRLF + CRLF +                                               //
            m + abbott + c.condensedOff + lab + figures[0] + CRLF + CRLF +                   //
            m + cho + c.condensedOff + lab + figures[1] + CRLF + CRLF +                      //
            m + diaz + c.condensedOff + quiz + figures[2] + CRLF + m + blanksOf(24) + lab +  //
            CRLF + CRLF + FF +                                                               //
            CRLF + CRLF + CRLF + top + m + c.boldOn + u(c, "Assignment") + blanksOf(5) +
            u(c, "Assignment Description") + c.boldOff + CRLF + CRLF +      //
            m + "Quiz1 " + std::string(8, '.') + " Cell quiz" + CRLF +      //
            m + "Lab2 " + std::string(9, '.') + " Microscope lab" + CRLF +  //
            m + "Proj " + std::string(9, '.') + " " + CRLF + FF;
        EXPECT_EQ(out.bytes, expected);
        // Bell prints nothing but still counts as a group, so the four students and three key
        // lines give 7.
        EXPECT_EQ(out.groups, 4 + 3) << "each student and each test of the key";
    }
    // With descriptions and column headings over every student: condensed, no key.
    {
        CollectingReportOutput out;
        ASSERT_EQ(printMissingAssignments(*record, setup, missingJob(true, true), out),
                  ReportEnd::Finished);
        // The margin is sent before condensed print is switched on, so it keeps its pica width and
        // lines up with the page top.
        const std::string headings = m + c.condensedOn + blanksOf(24) + u(c, "Assignments") + "  " +
                                     u(c, "Current Avg") + "  " + u(c, "With Zeros") + "  " +
                                     u(c, "Assignment Description") + c.condensedOff + CRLF;
        const std::string rule =
            c.condensedOff + m + c.condensedOn + std::string(112, '-') + c.condensedOff + CRLF;
        // Builds a student's first line, the only one with a name and averages. Later lines
        // replace the 17 columns of figures and the 5 blanks after them with 22 blanks, so the
        // descriptions stay in one column.
        auto first = [&](const std::string& name, const std::string& test,
                         const std::string& figure, const std::string& description) {
            return m + c.condensedOn + name + c.condensedOff + c.condensedOn + test + figure +
                   blanksOf(5) + description + c.condensedOff + CRLF;
        };
        const std::string expected =
            top + headings +                                                   //
            first(abbott, lab, figures[0], "Microscope lab") + rule +          //
            headings + first(cho, lab, figures[1], "Microscope lab") + rule +  //
            headings + first(diaz, quiz, figures[2], "Cell quiz") + m + c.condensedOn +
            blanksOf(24) + c.condensedOn + lab + blanksOf(22) + "Microscope lab" + c.condensedOff +
            CRLF + rule + FF;
        EXPECT_EQ(out.bytes, expected);
    }
}

// The average with zeros takes the weight or the maximum of an excused test out of its base.
TEST(MissingAssignments, AverageWithZeros) {
    struct Case {
        std::string what;
        std::vector<TestColumn> tests;
        std::vector<float> scores;
        std::string expected;
    };
    // Columns are {maximum, weight}. When all the weights are 0 the average goes by marks: 16 of
    // 30 is 53.3 and prints 53, 1 of 8 is 12.5 and prints 13. In the weighted half case 5 of 10 is
    // 50%, and 25 x 50 / 100 = 12.5 also gives 13. With everything excused no base is left, so a
    // star prints instead of a division by zero.
    const std::vector<Case> cases = {
        {"weighted: 30 scored at 80%, 70 missing", {{20, 30}, {10, 70}}, {16, N}, "24"},
        {"weighted: the excused test's weight is out of the base",
         {{20, 30}, {10, 50}, {10, 20}},
         {16, N, X},
         "30"},  // average 80 over 30; (80 - 50) x 80 / 80 = 30
        {"weighted: a half rounds up", {{10, 25}, {10, 75}, {10, 0}}, {5, N, N}, "13"},
        {"by marks: 16 of 30", {{20, 0}, {10, 0}}, {16, N}, "53"},
        {"by marks: the excused test's maximum is out",
         {{20, 0}, {10, 0}, {10, 0}},
         {16, N, X},
         "53"},
        {"by marks: 1 of 16 rounds down", {{8, 0}, {8, 0}}, {1, N}, "6"},
        {"by marks: a half rounds up", {{4, 0}, {4, 0}}, {1, N}, "13"},
        {"by marks: half marks", {{20, 0}, {20, 0}}, {6.5f, N}, "16"},
        {"by marks: everything excused", {{20, 0}, {10, 0}}, {X, X}, "*"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const SetupRecord setup = setupWithPrinter(1);
        auto record = buildClass(k.tests, {k.scores});
        deriveAllMarks(*record, setup);
        EXPECT_EQ(averageWithZeros(*record, 1), k.expected);
    }
}

// A page holds what fits in 63 lines with its three top lines and header; a student with more
// than 38 missing tests is left out.
TEST(MissingAssignments, PageBreaksAndLeftOutStudents) {
    struct Case {
        std::string what;
        int missing;  // tests each student is missing
        bool headings;
        std::vector<int> perPage;
    };
    // Without headings a page has 13 lines besides its students, and each student takes one line
    // per missing test plus a blank one. Two students missing 24 give 13 + 2 x 25 = 63, exactly
    // full, so the five spread as 2, 2, 1. At 38 missing one student needs 13 + 39 = 52 lines and
    // a second would not fit. At 39 nobody is printed, but the page with its header still comes
    // out.
    const std::vector<Case> cases = {
        {"24 missing: two students fill 63 lines", 24, false, {2, 2, 1}},
        {"24 missing with headings: one a page", 24, true, {1, 1, 1, 1, 1}},
        {"38 missing: printed", 38, false, {1, 1, 1, 1, 1}},
        {"39 missing: left out", 39, false, {0}},
    };
    const SetupRecord setup = setupWithPrinter(1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // All 40 tests start out scored, so the loop below alone decides how many are missing.
        auto record = buildClass(std::vector<TestColumn>(40, {10, 1}),
                                 ScoreRows(5, std::vector<float>(40, 5)));
        for (int s = 1; s <= 5; ++s)
            for (int t = 1; t <= k.missing; ++t) record->rawScores(s, t) = N;
        deriveAllMarks(*record, setup);
        CollectingReportOutput out;
        ASSERT_EQ(printMissingAssignments(*record, setup, missingJob(k.headings, k.headings), out),
                  ReportEnd::Finished);
        auto pages = pagesOf(out.shown);
        // The 40 tests fit on one key page, so dropping the last page leaves just the students'
        // pages.
        if (!k.headings) pages.resize(pages.size() - 1);  // the key's page
        ASSERT_EQ(pages.size(), k.perPage.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p);
            // Only a student's first line has the name after the margin, so this counts students
            // and not missing tests.
            EXPECT_EQ(linesStartingWith(pages[p], "        Student "), k.perPage[p]);
            // The page header's headings serve the page's first student.
            const int perStudent = k.missing + 1 + (k.headings ? 1 : 0);
            // With headings each student also has a heading line, but the first one's is already
            // among the 12, hence the 1 taken off. One student missing 24 gives 12 + 26 - 1 = 37
            // lines.
            const int expected = (k.headings ? 12 : 13) + k.perPage[p] * perStudent -
                                 (k.headings && k.perPage[p] > 0 ? 1 : 0);
            // The first page is sent without the three line ends that open each later one, so they
            // are added here to count it as a full sheet.
            const std::size_t lines = pages[p].size() + (p == 0 ? 3 : 0);
            EXPECT_EQ(lines, static_cast<std::size_t>(expected));
            EXPECT_LE(lines, 63u);
        }
    }
}

TEST(MissingAssignments, KeyPagesHoldFortyFiveTests) {
    const SetupRecord setup = setupWithPrinter(1);
    // The one student misses 46 tests, above the limit of 38, and is left out. The students' page
    // therefore holds no student, and the key needs a second page for its 46th test.
    auto record = buildClass(std::vector<TestColumn>(46, {10, 0}), {std::vector<float>(46, N)});
    deriveAllMarks(*record, setup);
    ReportJob job = missingJob(false, false);
    job.copies = 2;
    CollectingReportOutput out;
    ASSERT_EQ(printMissingAssignments(*record, setup, job, out), ReportEnd::Finished);
    const auto pages = pagesOf(out.shown);
    ASSERT_EQ(pages.size(), 6u);  // per copy: the students, and the key on two pages
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // The test lines of the key, and the teacher line of every page.
        const std::vector<int> expected{1, 46, 2, 1, 46, 2};
        // The prefix matches the teacher line as well as the tests, so a full key page gives 45 +
        // 1 = 46, the next 1 + 1 = 2, and the students' page just 1.
        EXPECT_EQ(linesStartingWith(pages[p], "        T"), expected[p]);
        // The second copy's first page is included: only the very first page of the job lacks the
        // three empty lines.
        if (p > 0) {
            EXPECT_EQ(pages[p][0] + pages[p][1] + pages[p][2], "");
        }
    }
}

}  // namespace
}  // namespace svnx
