/*
 * Checks the graph paper and lined paper reports byte for byte against sheets put together by
 * hand, and then how several copies follow each other. Both reports take a class record, but an
 * empty one will do. The expected text uses the codes of the printer entry given to the setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/reports/graph_paper_report.h"
#include "logic/reports/lined_paper_report.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/report_pages.h"

namespace svnx {
namespace {

using namespace test_support;

TEST(GraphPaper, SheetByHand) {
    const PrintedCodes& c = DOT_MATRIX;
    const SetupRecord setup = setupWithPrinter(c.entry);
    const auto record = buildClass({}, {});
    std::string grid;
    for (int i = 0; i < 40; ++i) grid += "  |";
    std::string expected =
        CRLF + c.condensedOn + blanksOf(7) + c.underlineOn + blanksOf(122) + c.underlineOff + CRLF;
    // Forty cells of three characters and two blanks make 122 columns, the width of the top line.
    // The top line is indented by 7 and the rows by 6 plus a bar, so the edges meet. The top line
    // and 55 rows make the 56 groups.
    for (int i = 0; i < 55; ++i)
        expected += blanksOf(6) + "|" + c.underlineOn + grid + "  " + c.underlineOff + "|" + CRLF;
    expected += FF;
    ReportJob job;
    job.reportNumber = ReportItem::GraphPaper;
    CollectingReportOutput out;
    ASSERT_EQ(printGraphPaper(*record, setup, job, out), ReportEnd::Finished);
    EXPECT_EQ(out.bytes, expected);
    EXPECT_EQ(out.groups, 56) << "a look for the abort key after each line";
}

TEST(LinedPaper, SheetByHand) {
    const PrintedCodes& c = DOT_MATRIX;
    const SetupRecord setup = setupWithPrinter(c.entry);
    const auto record = buildClass({}, {});
    std::string expected = CRLF;
    // Each rule takes two lines, so the sheet uses 1 + 28 x 2 = 57 and counts one group per rule.
    for (int i = 0; i < 28; ++i)
        expected += c.condensedOn + blanksOf(9) + c.underlineOn + blanksOf(121) + c.underlineOff +
                    CRLF + CRLF;
    expected += FF;
    ReportJob job;
    job.reportNumber = ReportItem::LinedPaper;
    CollectingReportOutput out;
    ASSERT_EQ(printLinedPaper(*record, setup, job, out), ReportEnd::Finished);
    EXPECT_EQ(out.bytes, expected);
    EXPECT_EQ(out.groups, 28);
}

// Each copy is a sheet of its own; a later copy starts three lines down a fresh sheet.
TEST(PaperReports, Copies) {
    const SetupRecord setup = setupWithPrinter(1);
    const auto record = buildClass({}, {});
    ReportJob job;
    job.copies = 3;
    // Both functions share a signature, so one loop can drive them.
    for (auto print : {printGraphPaper, printLinedPaper}) {
        CollectingReportOutput one, three;
        ReportJob single = job;
        single.copies = 1;
        print(*record, setup, single, one);
        ASSERT_EQ(print(*record, setup, job, three), ReportEnd::Finished);
        // The three line ends stand only between copies, not before the first or after the last.
        EXPECT_EQ(three.bytes,
                  one.bytes + CRLF + CRLF + CRLF + one.bytes + CRLF + CRLF + CRLF + one.bytes);
    }
}

}  // namespace
}  // namespace svnx
