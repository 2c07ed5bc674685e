/*
 * Checks the printed seating plan in two ways. The first test spells out one small plan byte for
 * byte, control sequences included; the second takes four sizes, prints two copies of each and
 * measures the text lines that reach the screen. The grid of 50 lines by 124 columns is divided in
 * whole numbers: seatsAcross splits the lines into bands, seatsDeep splits the columns into seats,
 * and what is left over stays unused.
 */
#include "logic/reports/seating_plan_report.h"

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

ReportJob planJob(int across, int deep) {
    ReportJob job;
    job.reportNumber = ReportItem::BlankSeatingPlan;
    job.seatsAcross = across;
    job.seatsDeep = deep;
    return job;
}

// Two bands of 50 / 2 = 25 lines, five seats of 124 / 5 = 24 columns in each.
TEST(SeatingPlan, TwoAcrossFiveDeepByHand) {
    const PrintedCodes& c = DOT_MATRIX;
    const SetupRecord setup = setupWithPrinter(c.entry);
    auto record = buildClass({}, {});
    record->className = "BIO-11A";
    const std::string m = "   ";
    const std::string seat = "|" + blanksOf(23);
    const std::string seats = seat + seat + seat + seat + seat + "|";
    const std::string run(23, '-');
    const std::string between = "|" + run + "+" + run + "+" + run + "+" + run + "+" + run + "|";
    const std::string border = " " + std::string(5 * 24 - 1, '-');
    // The margin is printed with condensed type off and the text with it on, so each line switches
    // twice. The first border does without the switching off, because nothing has turned condensed
    // type on yet.
    auto line = [&](const std::string& text) {
        return c.condensedOff + m + c.condensedOn + text + CRLF;
    };
    std::string expected = m + c.boldOn + "J. Marsh     " + c.underlineOn +
                           "BIO-11A - SEATING PLAN" + c.boldOff + c.underlineOff + CRLF + CRLF + m +
                           c.condensedOn + border + CRLF;
    for (int i = 0; i < 25; ++i) expected += line(seats);
    expected += line(between);
    for (int i = 0; i < 25; ++i) expected += line(seats);
    expected += line(border) + c.condensedOff + CRLF + FF;

    CollectingReportOutput out;
    ASSERT_EQ(printSeatingPlan(*record, setup, planJob(2, 5), out), ReportEnd::Finished);
    EXPECT_EQ(out.bytes, expected);
    EXPECT_EQ(out.groups, 2) << "a look for the abort key before each band";
}

TEST(SeatingPlan, BandsAndSeats) {
    struct Case {
        int across, deep;
        int bandHeight, seatWidth;
    };
    // Remainders are dropped: 50 / 12 gives bands of 4 lines, 124 / 9 gives seats of 13 columns.
    const std::vector<Case> cases = {
        {7, 7, 7, 17},
        {7, 12, 7, 10},
        {12, 5, 4, 24},
        {3, 9, 16, 13},
    };
    const SetupRecord setup = setupWithPrinter(1);
    const auto record = buildClass({}, {});
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.across) + " x " + std::to_string(k.deep));
        ReportJob job = planJob(k.across, k.deep);
        job.copies = 2;
        CollectingReportOutput out;
        ASSERT_EQ(printSeatingPlan(*record, setup, job, out), ReportEnd::Finished);
        const auto pages = pagesOf(out.shown);
        ASSERT_EQ(pages.size(), 2u);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const auto& lines = pages[p];
            const std::size_t top = p == 0 ? 0 : 3;  // the second copy on a fresh sheet
            const std::size_t width = static_cast<std::size_t>(k.deep * k.seatWidth + 1);
            int seatLines = 0, betweenLines = 0;
            for (const std::string& text : lines) {
                // The character after the bar tells the lines apart: a blank marks a seat line, a
                // dash a line between bands. The borders have a fourth blank in place of the bar
                // and match neither.
                if (text.starts_with("   | ")) {
                    ++seatLines;
                    EXPECT_EQ(text.size(), 3 + width);
                    EXPECT_EQ(text.substr(3, static_cast<std::size_t>(k.seatWidth) + 1),
                              "|" + blanksOf(static_cast<std::size_t>(k.seatWidth) - 1) + "|");
                }
                if (text.starts_with("   |-")) {
                    ++betweenLines;
                    EXPECT_EQ(text.size(), 3 + width);
                }
            }
            EXPECT_EQ(seatLines, k.across * k.bandHeight);
            EXPECT_EQ(betweenLines, k.across - 1);
            // Three lines stand above the first band (heading, empty line, border) and two below
            // the last (border, empty line). For 7 across, 49 seat lines and 6 between them make
            // 55, and 55 + 5 = 60 lines, or 63 on the second copy.
            EXPECT_EQ(lines.size(),
                      top + 3 + static_cast<std::size_t>(seatLines + betweenLines) + 2);
        }
    }
}

}  // namespace
}  // namespace svnx
