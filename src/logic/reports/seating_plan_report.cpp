/*
 * Draws an empty seating grid once per copy. The grid's measures and its three line patterns are
 * worked out first from the clamped seat counts, then each copy sends the heading, the top border,
 * the bands with dividers between them, and the bottom border. The writer remembers a failed or
 * aborted output, which ends the copies.
 */
#include "logic/reports/seating_plan_report.h"

#include <algorithm>

#include "logic/reports/listing_pages.h"
#include "logic/reports/listing_report_rules.h"

namespace svnx {
namespace {

constexpr int PLAN_LINES = 50;
constexpr int PLAN_COLUMNS = 124;

}  // namespace

ReportEnd printSeatingPlan(const ClassRecord& record, const SetupRecord& setup,
                           const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    const PrinterControlSet& codes = setup.printerCodes;
    const std::string margin(FORM_MARGIN);
    const int bands = std::clamp(job.seatsAcross, SEATS_ACROSS.lowest, SEATS_ACROSS.highest);
    const int seats = std::clamp(job.seatsDeep, SEATS_DEEP.lowest, SEATS_DEEP.highest);
    // Whole division, with the dividers coming on top: 12 bands give 4 lines each, so 48 seat
    // lines and 11 dividers.
    const int height = PLAN_LINES / bands;
    const auto inner = static_cast<std::size_t>(PLAN_COLUMNS / seats - 1);

    std::string seatLine, between;
    for (int i = 0; i < seats; ++i) seatLine += "|" + std::string(inner, ' ');
    seatLine += "|";
    between = "|";
    for (int i = 0; i < seats; ++i)
        between += std::string(inner, '-') + (i + 1 < seats ? "+" : "|");
    // One blank and one dash fewer than the bars span, so the corners above the outer bars stay
    // open.
    const std::string border =
        " " + std::string(static_cast<std::size_t>(seats) * (inner + 1) - 1, '-');

    // The margin goes out with condensed print off, so it has the same width as the heading's
    // margin; only the grid is condensed.
    auto condensedLine = [&](const std::string& text) {
        out.control(codes.condensedOff);
        out.text(margin);
        out.control(codes.condensedOn);
        out.text(text);
        out.lineEnd();
    };
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        out.text(margin);
        out.control(codes.boldOn);
        out.text(setup.teacherName + std::string(PAD5));
        out.control(codes.underlineOn);
        out.text(record.className + " - SEATING PLAN");
        out.control(codes.boldOff);
        out.control(codes.underlineOff);
        out.lineEnd();
        out.lineEnd();
        out.text(margin);
        out.control(codes.condensedOn);
        out.text(border);
        out.lineEnd();
        for (int band = 1; band <= bands; ++band) {
            // An abort leaves here at once, without the bottom border, form feed or endCopy.
            if (!out.groupDone()) return out.end();
            for (int line = 0; line < height; ++line) condensedLine(seatLine);
            if (band < bands) condensedLine(between);
        }
        condensedLine(border);
        out.control(codes.condensedOff);
        out.lineEnd();
        out.formFeed();
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
