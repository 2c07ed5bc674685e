/*
 * Draws a ruled grid as text: each row is blanks and bars printed with underlining on, so the
 * underline forms the horizontal lines and the bars the vertical ones.
 */
#include "logic/reports/graph_paper_report.h"

#include "logic/reports/listing_pages.h"

namespace svnx {
namespace {

constexpr int GRID_ROWS = 55;  // below the top line
constexpr int GRID_COLUMNS = 40;

}  // namespace

ReportEnd printGraphPaper(const ClassRecord& /*record*/, const SetupRecord& setup,
                          const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    const PrinterControlSet& codes = setup.printerCodes;
    std::string cells;
    // Forty groups of three characters and two closing blanks make 122 characters, the width of
    // the underlined top line. That line starts after 7 blanks because each row spends 6 blanks
    // and a bar before its cells.
    for (int i = 0; i < GRID_COLUMNS; ++i) cells += "  |";
    cells += "  ";
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        out.lineEnd();
        out.control(codes.condensedOn);
        out.text(blankRun(7));
        out.control(codes.underlineOn);
        out.text(blankRun(122));
        out.control(codes.underlineOff);
        out.lineEnd();
        if (!out.groupDone()) return out.end();
        for (int row = 0; row < GRID_ROWS; ++row) {
            out.text(blankRun(6) + "|");
            out.control(codes.underlineOn);
            out.text(cells);
            out.control(codes.underlineOff);
            out.text("|");
            out.lineEnd();
            if (!out.groupDone()) return out.end();
        }
        out.formFeed();
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
