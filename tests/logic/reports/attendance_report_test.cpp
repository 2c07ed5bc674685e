/*
 * Prints attendance reports for small made-up classes and checks layout, chosen columns, totals,
 * page breaks and copies. Printer codes are compared in out.bytes, while the tests about columns
 * and pages read out.shown, where the codes are left out, split into pages and lines. The figures
 * go straight into the record, so no derivation step comes before printing. The layout is 65
 * columns wide behind a margin of eight.
 */
#include "logic/reports/attendance_report.h"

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

// Figures cycle with the student number: student 3 gets 3 absences, 1 unauthorised and 0 lates.
// Student 1 gets 1 of each, which the one-student cases rely on, and unauthorised absences never
// exceed absences.
std::unique_ptr<ClassRecord> attendanceClass(int students) {
    auto record = buildClass({}, ScoreRows(static_cast<std::size_t>(students)));
    record->schoolName = "Hillcrest High";
    record->className = "BIO-11A";
    for (int s = 1; s <= students; ++s) {
        record->students[s].absences = static_cast<std::int16_t>(s % 4);
        record->students[s].unauthorisedAbsences = static_cast<std::int16_t>(s % 2);
        record->students[s].lates = static_cast<std::int16_t>(s % 3);
    }
    return record;
}

ReportJob attendanceJob() {
    ReportJob job;
    job.reportNumber = ReportItem::Attendance;
    job.reportName = "Attendance Report";
    job.dateText = "14-Dec-26";
    job.reportTitle = "FIRST TERM";
    return job;
}

// Bold goes on first and comes off last, with the underline nested inside; the byte comparison
// fails on another order.
std::string boldUnderlined(const PrintedCodes& c, const std::string& text) {
    return c.boldOn + c.underlineOn + text + c.underlineOff + c.boldOff;
}

// Three students:        absences  unauthorised  late
//   Abbott, Ann               3          1         2
//   Bell, Bo                  0          0        12
//   Cho, Cy                  12          4         0
// Totals 15, 5 and 14.
TEST(AttendanceReport, SmallClassByHand) {
    for (const PrintedCodes& c : {DOT_MATRIX, LASER_JET}) {
        SCOPED_TRACE(c.what);
        const SetupRecord setup = setupWithPrinter(c.entry);
        auto record = attendanceClass(3);
        const char* names[] = {"Abbott, Ann", "Bell, Bo", "Cho, Cy"};
        const std::int16_t figures[3][3] = {{3, 1, 2}, {0, 0, 12}, {12, 4, 0}};
        for (int s = 1; s <= 3; ++s) {
            StudentEntry& student = record->students[s];
            student.name = names[s - 1];
            student.absences = figures[s - 1][0];
            student.unauthorisedAbsences = figures[s - 1][1];
            student.lates = figures[s - 1][2];
        }
        CollectingReportOutput out;
        ASSERT_EQ(printAttendanceReport(*record, setup, attendanceJob(), out), ReportEnd::Finished);
        const std::string m(8, ' ');
        // Name and dots fill 23 columns: "Abbott, Ann " takes 12 and gets 11 dots, "Cho, Cy "
        // takes 8 and gets 15. The first figure ends at 28, just as its total does after 13
        // blanks, the 9 characters of "TOTALS-->" and a field of 6.
        const std::string expected =
            pageTop(c, {.name = "ATTENDANCE REPORT"}) + m + blanksOf(23) +
            boldUnderlined(c, "Absences") + "  " + boldUnderlined(c, "Unauth.Abs.") + "  " +
            boldUnderlined(c, "Times Late") + CRLF + CRLF +  //
            m + "Abbott, Ann " + std::string(11, '.') + "    3          1          2" + CRLF + m +
            "Bell, Bo " + std::string(14, '.') + "    0          0         12" + CRLF +     //
            m + "Cho, Cy " + std::string(15, '.') + "   12          4          0" + CRLF +  //
            m + std::string(65, '-') + CRLF +                                               //
            m + blanksOf(13) + "TOTALS-->" + "    15" + "     " + "     5" + "     " + "    14" +
            CRLF + FF;
        EXPECT_EQ(out.bytes, expected);
        EXPECT_EQ(out.groups, 3);
    }
}

// Only the chosen figures have columns and totals; with none, the "Absences" title heads a
// short underlined field per student and there is no totals line.
TEST(AttendanceReport, ChosenFigures) {
    struct Case {
        bool absences, unauthorised, lates;
        std::string titles;  // as shown
        std::string row;     // Student 1: 1 absence, 1 unauthorised, 1 late
        std::string foot;    // the line after the rule
    };
    const std::string m(8, ' '), name = "Student 1 " + std::string(13, '.');
    const std::vector<Case> cases = {
        {false, false, false, "Absences  ", name + "     ", ""},
        {true, false, false, "Absences  ", name + "    1      ",
         "             TOTALS-->     1     "},
        {false, true, true, "Unauth.Abs.  Times Late", name + "    1" + blanksOf(6) + "    1",
         "             TOTALS-->     1" + blanksOf(5) + "     1"},
        {false, false, true, "Times Late", name + "    1", "             TOTALS-->     1"},
    };
    const SetupRecord setup = setupWithPrinter(1);
    const auto record = attendanceClass(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles + "|" + c.row);
        ReportJob job = attendanceJob();
        job.showAbsences = c.absences;
        job.showUnauthorised = c.unauthorised;
        job.showLates = c.lates;
        CollectingReportOutput out;
        printAttendanceReport(*record, setup, job, out);
        const auto pages = pagesOf(out.shown);
        ASSERT_EQ(pages.size(), 1u);
        const auto& lines = pages[0];
        ASSERT_EQ(lines.size(), 13u);
        // Titles start at column 23 whichever figure comes first, so a column left out leaves no
        // gap.
        EXPECT_EQ(lines[8], m + blanksOf(23) + c.titles);
        EXPECT_EQ(lines[10], m + c.row);
        EXPECT_EQ(lines[11], m + std::string(65, '-'));
        // With no figure chosen nothing is printed after the rule, so the last line is empty.
        EXPECT_EQ(lines[12], c.foot.empty() ? "" : m + c.foot);
    }
    // The underline does not appear in out.shown, so this choice is printed again and looked up in
    // the bytes: two blanks and three underlined ones make the five blanks after the name in the
    // first case.
    ReportJob none = attendanceJob();
    none.showAbsences = none.showUnauthorised = none.showLates = false;
    CollectingReportOutput out;
    printAttendanceReport(*record, setup, none, out);
    EXPECT_NE(out.bytes.find(name + "  \x1b-1   \x1b-0\r\n"), std::string::npos);
}

// 45 students to a page: a page that students go on from ends with the rule, an empty line
// and "[Cont'd]"; the next starts on a fresh sheet with the header. Copies follow each other
// on fresh sheets.
TEST(AttendanceReport, PagesAndCopies) {
    struct Case {
        int students, copies;
        std::vector<int> rows;  // student rows per page
    };
    // 45 students fill one page exactly and must not start a second; 46 put one student on the
    // next. 90 in two copies make two full pages per copy.
    const std::vector<Case> cases = {
        {45, 1, {45}},
        {46, 1, {45, 1}},
        {90, 2, {45, 45, 45, 45}},
    };
    const SetupRecord setup = setupWithPrinter(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.students);
        const auto record = attendanceClass(c.students);
        ReportJob job = attendanceJob();
        job.copies = c.copies;
        CollectingReportOutput out;
        ASSERT_EQ(printAttendanceReport(*record, setup, job, out), ReportEnd::Finished);
        EXPECT_EQ(out.groups, c.students * c.copies);
        EXPECT_TRUE(out.shown.ends_with("\x0c"));
        const auto pages = pagesOf(out.shown);
        // Has to stop the test on a mismatch: more pages would read c.rows past its end, and fewer
        // pages than copies would make the remainder below divide by 0.
        ASSERT_EQ(pages.size(), c.rows.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p);
            const auto& lines = pages[p];
            // With 4 pages and 2 copies each copy has 2 pages, so p = 1 and p = 3 end a copy. The
            // totals stand there and not on the pages before.
            const bool lastOfCopy = (p + 1) % (pages.size() / c.copies) == 0;
            // Every sheet after the first begins with three line ends.
            const std::size_t top = p == 0 ? 0 : 3;
            for (std::size_t i = 0; i < top; ++i) EXPECT_EQ(lines[i], "");
            // The school name takes 14 characters and the date 9, so the blanks between them bring
            // the date to the right edge at 65.
            EXPECT_EQ(lines[top], "        Hillcrest High" + blanksOf(65 - 14 - 9) + "14-Dec-26");
            EXPECT_EQ(linesStartingWith(lines, "        Student "), c.rows[p]);
            const std::size_t n = lines.size();
            if (lastOfCopy) {
                EXPECT_EQ(lines[n - 2], "        " + std::string(65, '-'));
                EXPECT_TRUE(lines[n - 1].starts_with("                     TOTALS-->"));
            } else {
                EXPECT_EQ(lines[n - 3], "        " + std::string(65, '-'));
                EXPECT_EQ(lines[n - 2], "");
                // The 57 blanks and the 8 characters of the mark end at the same right edge, 65.
                EXPECT_EQ(lines[n - 1], "        " + blanksOf(57) + "[Cont'd]");
            }
        }
    }
}

}  // namespace
}  // namespace svnx
