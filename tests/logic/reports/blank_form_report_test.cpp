/*
 * Checks printBlankForm by comparing what reaches a collecting output with text put together here
 * by hand. formJob makes the job, while buildClass and setupWithPrinter supply the record and the
 * printer codes. The first test takes a class of two and compares the output byte for byte,
 * printer codes included. The second splits the shown text into pages and counts lines by their
 * prefixes, which covers larger classes and two copies without a full expected text.
 */
#include "logic/reports/blank_form_report.h"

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

ReportJob formJob(ReportItem item, const std::string& name) {
    ReportJob job;
    job.reportNumber = item;
    job.reportName = name;
    job.dateText = "14-Dec-26";
    job.reportTitle = "FIRST TERM";  // not printed on the forms
    return job;
}

TEST(BlankForm, SmallClassByHand) {
    const PrintedCodes& c = DOT_MATRIX;
    const SetupRecord setup = setupWithPrinter(c.entry);
    auto record = buildClass({}, ScoreRows(2));
    record->schoolName = "Hillcrest High";
    record->className = "BIO-11A";
    record->students[1].name = "Abbott, Ann";
    record->students[2].name = "Bell, Bo";
    const std::string m = "   ";
    struct Case {
        ReportItem item;
        std::string name, cell;
        int cells;
    };
    // Both cell patterns fill the same 84 characters, 28 cells of 3 and 14 cells of 6, so one
    // expected row with its two closing underscores serves both forms.
    const Case cases[] = {
        {ReportItem::BlankAttendanceForm, "Blank Attendance Form", "__|", 28},
        {ReportItem::BlankScoreSheet, "Blank Score Sheet", "_____|", 14},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const bool attendance = k.item == ReportItem::BlankAttendanceForm;
        std::string cells;
        for (int i = 0; i < k.cells; ++i) cells += k.cell;
        const std::string row =
            c.condensedOn + "|" + c.underlineOn + cells + "__" + c.underlineOff + "|";
        const std::string plain = c.condensedOff + m + blanksOf(22) + row + CRLF;
        // A named row underlines its name field as well as its cells. The padding brings the field
        // to 22 characters: "Bell, Bo" has 8 and gets 14 blanks. A name longer than 22 would make
        // the unsigned subtraction wrap.
        auto named = [&](const std::string& name) {
            return c.condensedOff + c.underlineOff + m + c.underlineOn + name +
                   blanksOf(22 - name.size()) + row + c.condensedOff + CRLF;
        };
        PageTop top{.margin = m,
                    .title = "",
                    .name = attendance ? "BLANK ATTENDANCE FORM" : "BLANK SCORE SHEET",
                    .dateEnd = 73,
                    .nameCentreWide = 37,
                    .nameCentreNarrow = 35,
                    .rule = 73};
        std::string expected = pageTop(c, top);
        if (attendance)
            expected += m + c.boldOn + "MONTH: " + c.underlineOn + blanksOf(12) + c.underlineOff +
                        c.boldOff;
        expected += CRLF + CRLF + plain + named("Abbott, Ann") + named("Bell, Bo");
        // The rows with an empty name keep the underlined name field, unlike the plain row that
        // closes the attendance form.
        for (int i = 0; i < 5; ++i) expected += named("");
        if (attendance) expected += plain;
        expected += c.underlineOff + c.condensedOff + CRLF + FF;

        CollectingReportOutput out;
        ASSERT_EQ(printBlankForm(*record, setup, formJob(k.item, k.name), out),
                  ReportEnd::Finished);
        EXPECT_EQ(out.bytes, expected);
        // Two students give two groups, so the blank rows do not start one.
        EXPECT_EQ(out.groups, 2);
    }
}

// 40 students fill a page with five blank rows below (and one plain row on the attendance
// form); the 41st starts a page of its own. Each copy starts with one page header.
TEST(BlankForm, PagesAndCopies) {
    const SetupRecord setup = setupWithPrinter(1);
    struct Case {
        ReportItem item;
        int students;
        std::vector<int> named;  // student rows per page
    };
    const std::vector<Case> cases = {
        {ReportItem::BlankAttendanceForm, 40, {40, 40}},
        {ReportItem::BlankAttendanceForm, 41, {40, 1, 40, 1}},
        {ReportItem::BlankScoreSheet, 41, {40, 1, 40, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.students);
        const bool attendance = k.item == ReportItem::BlankAttendanceForm;
        auto record = buildClass({}, ScoreRows(static_cast<std::size_t>(k.students)));
        ReportJob job = formJob(k.item, "Form");
        job.copies = 2;
        CollectingReportOutput out;
        ASSERT_EQ(printBlankForm(*record, setup, job, out), ReportEnd::Finished);
        const auto pages = pagesOf(out.shown);
        ASSERT_EQ(pages.size(), k.named.size());
        // Matches a row whose name field is empty. It is looked for in the shown text, where no
        // printer code stands between the blanks and the bar.
        const std::string blankField = "   " + blanksOf(22) + "|";
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p);
            const auto& lines = pages[p];
            // Page 2 of 41 students holds one name and must still give the same blank-row counts:
            // a short page is not filled up with more of them.
            EXPECT_EQ(linesStartingWith(lines, "   Student "), k.named[p]);
            // The header's plain row, five blank rows and the attendance form's plain row.
            EXPECT_EQ(linesStartingWith(lines, blankField), attendance ? 7 : 6);
            EXPECT_EQ(linesStartingWith(lines, "   MONTH: "), attendance ? 1 : 0);
            EXPECT_EQ(linesStartingWith(lines, "   Teacher: J. Marsh"), 1);
            EXPECT_EQ(lines.back(), "");
        }
    }
}

}  // namespace
}  // namespace svnx
