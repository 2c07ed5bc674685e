/*
 * Prints a list of assignments into a collecting output and compares it with text worked out by
 * hand. One test checks a class with three assignments byte for byte, with the codes of two
 * printers; the other checks page breaks, copies and the totals line on text without printer
 * codes. Scores go into the record first, deriveAllMarks follows, and the report is printed last.
 */
#include "logic/reports/assignment_list_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/report_pages.h"

namespace svnx {
namespace {

using namespace test_support;

ReportJob listJob() {
    ReportJob job;
    job.reportNumber = ReportItem::ListOfAssignments;
    job.reportName = "List Of Assignments";
    job.dateText = "14-Dec-26";
    job.reportTitle = "FIRST TERM";
    return job;
}

// Quiz1 "Cell quiz" dated 09-12, out of 20, weight 30; Lab2 "Microscope lab", out of 10,
// weight 70; Proj with no maximum and no weight.
//   Abbott  16 (80%)  5 (50%)   average 24 + 35 = 59
//   Bell    18 (90%)  9 (90%)   average 27 + 63 = 90
//   Cho     x         *         no average
// Test averages 85 and 70, deviations about them 5 and 20; class average 149 / 2 -> 75.
TEST(AssignmentList, SmallClassByHand) {
    for (const PrintedCodes& c : {DOT_MATRIX, LASER_JET}) {
        SCOPED_TRACE(c.what);
        const SetupRecord setup = setupWithPrinter(c.entry);
        auto record = buildClass({{20, 30}, {10, 70}, {-1, 0}}, {{16, 5}, {18, 9}, {X, N}});
        record->schoolName = "Hillcrest High";
        record->className = "BIO-11A";
        record->courseDescription = "Biology 11";
        const char* names[] = {"Quiz1", "Lab2", "Proj"};
        const char* descriptions[] = {"Cell quiz", "Microscope lab", ""};
        for (int t = 1; t <= 3; ++t) {
            record->tests[t].name = names[t - 1];
            record->tests[t].description = descriptions[t - 1];
        }
        record->tests[1].date = "09-12";
        // Comes after the scores and maxima are in place, since the averages are worked out from
        // them: Quiz1 gives (80 + 90) / 2 = 85.
        deriveAllMarks(*record, setup);

        const std::string m(8, ' '), p3 = "   ";
        // Widths count printed characters only, so the codes stand outside the padded text and do
        // not shift a column.
        auto u = [&](const std::string& text) { return c.underlineOn + text + c.underlineOff; };
        auto row = [&](const std::string& text) {
            return m + c.condensedOn + text + c.condensedOff + CRLF;
        };
        // Behind the margin the description starts at 10 + 3 = 13, the date at 13 + 43 + 3 = 59,
        // Max at 70 and Wgt% at 76. The 15 characters of "3 Assignment(s)" are therefore padded to
        // 76, so that 100, the sum of the weights 30, 70 and 0, ends under the weights.
        const std::string expected =
            pageTop(c, {.heading = "BIO-11A: Biology 11", .name = "LIST OF ASSIGNMENTS"}) + m +
            c.condensedOn + u("Assignment") + p3 + u("Assignment Description" + blanksOf(21)) + p3 +
            u("Date    ") + p3 + u("Max") + p3 + u("Wgt%") + p3 + u("TAvg") + p3 + u("S.D.") +
            c.condensedOff + CRLF +
            row("Quiz1" + blanksOf(7) + " Cell quiz" + blanksOf(37) + "09-12   " + p3 + " 20" + p3 +
                "  30" + p3 + "  85" + p3 + "   5") +
            row("Lab2" + blanksOf(8) + " Microscope lab" + blanksOf(32) + blanksOf(8) + p3 + " 10" +
                p3 + "  70" + p3 + "  70" + p3 + "  20") +
            row("Proj" + blanksOf(8) + " " + blanksOf(46) + blanksOf(8) + p3 + "  *" + p3 + "   0" +
                p3 + "   *" + p3 + "   *") +
            m + std::string(65, '-') + CRLF + m + c.condensedOn + "3 Assignment(s)" +
            blanksOf(76 - 15) + " 100" + blanksOf(5) + u("75") + "  [Weighted Average]" +
            c.condensedOff + CRLF + FF;
        CollectingReportOutput out;
        ASSERT_EQ(printAssignmentList(*record, setup, listJob(), out), ReportEnd::Finished);
        EXPECT_EQ(out.bytes, expected);
        // One group is counted for each assignment; the heading and the totals add none.
        EXPECT_EQ(out.groups, 3);
    }
}

// By total marks there is no weight column; the total of the maximum scores stands under the
// maxima. 45 tests fit a page; the 46th goes on after "[Cont'd]".
TEST(AssignmentList, TotalMarksAndPages) {
    const SetupRecord setup = setupWithPrinter(1);
    // Each test is out of 10 and the one student has 7, so the averages are 70, the deviations 0,
    // and the maxima add up to 460.
    auto record = buildClass(std::vector<TestColumn>(46, {10, 0}), {std::vector<float>(46, 7)});
    deriveAllMarks(*record, setup);
    ReportJob job = listJob();
    job.copies = 2;
    CollectingReportOutput out;
    ASSERT_EQ(printAssignmentList(*record, setup, job, out), ReportEnd::Finished);
    const auto pages = pagesOf(out.shown);
    // Two copies of two pages each: even indexes are the first page of a copy, odd ones its last.
    ASSERT_EQ(pages.size(), 4u);
    const std::string heads = "        Assignment   Assignment Description" + blanksOf(21) +
                              "   Date       Max   TAvg   S.D.";
    const std::string t1 =
        "        T1" + blanksOf(10) + " " + blanksOf(46) + blanksOf(8) + "    10     70      0";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        const auto& lines = pages[p];
        EXPECT_EQ(linesStartingWith(lines, heads), 1);
        EXPECT_EQ(linesStartingWith(lines, "        T"), p % 2 == 0 ? 45 + 1 : 1 + 1)
            << "the test lines and the teacher line";
        if (p % 2 == 0) {
            // T10 to T19 do not match, as t1 has blanks right after the 1.
            EXPECT_EQ(linesStartingWith(lines, t1), 1);
            EXPECT_EQ(lines[lines.size() - 2], "");
            EXPECT_EQ(lines.back(), blanksOf(65) + "[Cont'd]");
        } else {
            // Without the weight column Max ends at 73, so the 16 characters of the count are
            // padded to 67 and the total fills six more.
            EXPECT_EQ(lines.back(), "        46 Assignment(s)" + blanksOf(67 - 16) + "   460" +
                                        blanksOf(5) + "70  [Average By Total Marks]");
        }
    }
}

}  // namespace
}  // namespace svnx
