/*
 * Checks the lesson plan list and the step that turns the bytes of a course list file into its
 * lines. The first test prints 101 lines and follows them across three pages: the page breaks, the
 * repeated header, the continuation mark and the closing count. The second test feeds small files
 * to the reader and checks which of them are refused and how long lines are cut.
 */
#include "logic/reports/lesson_plan_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/reports/printer_table.h"
#include "support/collecting_report_output.h"

namespace svnx {
namespace {

using test_support::CollectingReportOutput;

// What follows the last form feed is always added, even when empty, so n form feeds give n + 1
// entries.
std::vector<std::string> pagesOf(const std::string& shown) {
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = shown.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(shown.substr(start, ff - start));
    pages.push_back(shown.substr(start));
    return pages;
}

// Moves on by one character after a hit, so overlapping matches count too: "--" occurs twice in
// "---".
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(LessonPlanList, PagesOf48LinesOfTheFileAndTheCountAtTheEnd) {
    ClassRecord record;
    record.className = "CHE";
    record.courseDescription = "Chemistry 11";
    SetupRecord setup;
    ASSERT_TRUE(applyPrinterTable(setup.printerCodes, 1, {}));
    ReportJob job;
    job.reportNumber = ReportItem::LessonPlanList;
    job.reportName = "Lesson Plan List";
    // The course line comes first and uses up one of the 48 lines of page 1, but is not counted as
    // a plan. So 47 + 48 + 5 = 100 plans, or 48 + 48 + 5 = 101 lines.
    std::vector<std::string> lines{"-= Chemistry 11 =-"};
    for (int i = 1; i <= 100; ++i) lines.push_back("PLAN " + std::to_string(i));

    CollectingReportOutput out;
    EXPECT_EQ(printLessonPlanList(record, setup, job, lines, out), ReportEnd::Finished);
    const std::vector<std::string> pages = pagesOf(out.shown);
    ASSERT_EQ(pages.size(), 4u);  // three pages, then what follows the last form feed
    EXPECT_EQ(countOf(pages[0], "        PLAN "), 47);
    EXPECT_EQ(countOf(pages[1], "        PLAN "), 48);
    EXPECT_EQ(countOf(pages[2], "        PLAN "), 5);
    EXPECT_EQ(pages[3], "");
    // The margin in front and the line end behind make this match a whole line of exactly 66
    // dashes.
    const std::string rule = "        " + std::string(66, '-') + "\r\n";
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(countOf(pages[static_cast<std::size_t>(p)], rule), 1) << p;
        EXPECT_EQ(countOf(pages[static_cast<std::size_t>(p)], "CHE: Chemistry 11"), 1) << p;
        EXPECT_EQ(countOf(pages[static_cast<std::size_t>(p)], "LESSON PLAN LIST"), 1) << p;
        EXPECT_EQ(countOf(pages[static_cast<std::size_t>(p)], "[Cont'd]"), p < 2 ? 1 : 0) << p;
    }
    EXPECT_NE(pages[0].find("PLAN 47\r\n" + rule), std::string::npos);
    EXPECT_NE(pages[2].find("PLAN 100\r\n" + rule + "        100 lesson plan(s).\r\n"),
              std::string::npos);
    // The shown text has no printer codes, so the bold print of the count can be seen only in the
    // bytes.
    EXPECT_NE(out.bytes.find(setup.printerCodes.boldOn + "100 lesson plan(s)." +
                             setup.printerCodes.boldOff),
              std::string::npos);
    // One group for each page here, not one for each line.
    EXPECT_EQ(out.groups, 3);
}

// An empty file and one with just the course line give no list; one plan line is enough.
TEST(LessonPlanList, CourseListFileNeedsAPlan) {
    const auto bytesOf = [](const std::string& s) {
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    EXPECT_FALSE(courseListForReport(bytesOf("")));
    EXPECT_FALSE(courseListForReport(bytesOf("-= Chemistry =-\r\n")));
    // 70 characters are cut to 66, the width of the dashed rule. Entry 0 is the course line, so
    // the plan is entry 1.
    const auto lines = courseListForReport(bytesOf("-= C =-\r\n" + std::string(70, 'x') + "\r\n"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->at(1), std::string(66, 'x'));
}

}  // namespace
}  // namespace svnx
