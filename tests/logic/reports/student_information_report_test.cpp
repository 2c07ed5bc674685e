/*
 * Checks the list that prints each student's name with one or both of two category texts. The
 * first test spells out a whole page for each combination of the job's two flags, put together
 * from the same leads, titles and empty fields. The second counts lines over two pages and two
 * copies. Both take their job from informationJob() and their students from buildClass(), where
 * ScoreRows(n) gives n students without tests.
 */
#include "logic/reports/student_information_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/report_pages.h"

namespace svnx {
namespace {

using namespace test_support;

ReportJob informationJob(bool first, bool second) {
    ReportJob job;
    job.reportNumber = ReportItem::StudentInformation;
    job.reportName = "Student Information";
    job.dateText = "14-Dec-26";
    job.reportTitle = "FIRST TERM";
    job.includeCategory1 = first;
    job.includeCategory2 = second;
    return job;
}

// Three students, the setup's titles "Homeroom" and "Student No.":
//   Abbott, Ann   Rm 12   S-0042
//   Bell, Bo      (none)  S-0043
//   Cho, Cy       Rm 14   (none)
TEST(StudentInformation, SmallClassByHand) {
    const PrintedCodes& c = DOT_MATRIX;
    const SetupRecord setup = setupWithPrinter(c.entry);
    auto record = buildClass({}, ScoreRows(3));
    record->schoolName = "Hillcrest High";
    record->className = "BIO-11A";
    const char* names[] = {"Abbott, Ann", "Bell, Bo", "Cho, Cy"};
    const char* first[] = {"Rm 12", "", "Rm 14"};
    const char* second[] = {"S-0042", "S-0043", ""};
    for (int s = 1; s <= 3; ++s) {
        record->students[s].name = names[s - 1];
        record->students[s].category1 = first[s - 1];
        record->students[s].category2 = second[s - 1];
    }
    const std::string m(8, ' ');
    // An empty category is printed as 12 underlined blanks, which leaves a space to write in.
    const std::string field = c.underlineOn + blanksOf(12) + c.underlineOff;
    auto title = [&](const std::string& t) {
        return c.boldOn + c.underlineOn + t + c.underlineOff + c.boldOff;
    };
    // Name, one blank and dots fill 23 columns: 12 + 11, 9 + 14 and 8 + 15. The line of titles
    // starts with the same 23 blanks, which keeps the entries under their titles.
    const std::string lead[] = {m + "Abbott, Ann " + std::string(11, '.'),
                                m + "Bell, Bo " + std::string(14, '.'),
                                m + "Cho, Cy " + std::string(15, '.')};
    struct Case {
        bool first, second;
        std::string titles;
        std::string rows[3];
    };
    // The first category takes 15 columns wherever it is printed: Rm 12 and 10 blanks, a field of
    // 12 and 3 blanks, or Homeroom and 2 + 5 blanks. With neither flag set both columns are
    // printed, but as empty fields throughout, even where the student has a text.
    const std::vector<Case> cases = {
        {true,
         true,
         title("Homeroom") + "  " + blanksOf(5) + title("Student No."),
         {"Rm 12" + blanksOf(10) + "S-0042", field + "   S-0043", "Rm 14" + blanksOf(10) + field}},
        {false,
         false,
         title("Homeroom") + "  " + blanksOf(5) + title("Student No."),
         {field + "   " + field, field + "   " + field, field + "   " + field}},
        {true,
         false,
         title("Homeroom") + "  " + blanksOf(5),
         {"Rm 12" + blanksOf(10), field + "   ", "Rm 14" + blanksOf(10)}},
        {false, true, title("Student No."), {"S-0042", "S-0043", field}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.first) + std::to_string(k.second));
        CollectingReportOutput out;
        ASSERT_EQ(printStudentInformation(*record, setup, informationJob(k.first, k.second), out),
                  ReportEnd::Finished);
        const std::string expected =
            pageTop(c, {.name = "STUDENT INFORMATION"}) + m + blanksOf(23) + k.titles + CRLF +
            CRLF + lead[0] + k.rows[0] + CRLF + lead[1] + k.rows[1] + CRLF + lead[2] + k.rows[2] +
            CRLF + m + std::string(65, '-') + CRLF + m + c.underlineOn + c.boldOn + "3 students" +
            c.underlineOff + c.boldOff + CRLF + FF;
        EXPECT_EQ(out.bytes, expected);
        // One group for each of the three students, whichever columns are chosen.
        EXPECT_EQ(out.groups, 3);
    }
}

TEST(StudentInformation, FortySixStudentsGoOnToASecondPage) {
    const SetupRecord setup = setupWithPrinter(1);
    auto record = buildClass({}, ScoreRows(46));
    CollectingReportOutput out;
    ReportJob job = informationJob(true, true);
    job.copies = 2;
    ASSERT_EQ(printStudentInformation(*record, setup, job, out), ReportEnd::Finished);
    const auto pages = pagesOf(out.shown);
    // 46 students need two pages, with 45 and 1 on them, and the second copy repeats both: even
    // indexes are first pages, odd ones second pages.
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        const auto& lines = pages[p];
        const std::size_t n = lines.size();
        EXPECT_EQ(linesStartingWith(lines, "        Student "), p % 2 == 0 ? 45 : 1);
        if (p % 2 == 0) {
            EXPECT_EQ(lines[n - 2], "");
            // The 65 blanks are the margin's 8 and 57 more.
            EXPECT_EQ(lines[n - 1], blanksOf(65) + "[Cont'd]");
        } else {
            // The total covers the whole class, not just the one student on this page.
            EXPECT_EQ(lines[n - 1], "        46 students");
        }
        // Each later page starts three lines down, the first page of the second copy included.
        if (p > 0) {
            EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
                      std::vector<std::string>(3, ""));
        }
    }
}

}  // namespace
}  // namespace svnx
