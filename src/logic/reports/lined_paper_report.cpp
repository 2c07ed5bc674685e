/*
 * Prints sheets of 28 ruled rows, one sheet per copy, drawing each rule as a run of underlined
 * blanks.
 */
#include "logic/reports/lined_paper_report.h"

#include "logic/reports/listing_pages.h"

namespace svnx {
namespace {

constexpr int WRITING_LINES = 28;

}  // namespace

ReportEnd printLinedPaper(const ClassRecord& /*record*/, const SetupRecord& setup,
                          const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    const PrinterControlSet& codes = setup.printerCodes;
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        out.lineEnd();
        for (int line = 0; line < WRITING_LINES; ++line) {
            out.control(codes.condensedOn);
            out.text(blankRun(9));
            out.control(codes.underlineOn);
            out.text(blankRun(121));
            out.control(codes.underlineOff);
            out.lineEnd();
            // The second line end leaves an empty row under each rule, so a sheet takes 1 + 28 * 2
            // = 57 line ends before its form feed.
            out.lineEnd();
            if (!out.groupDone()) return out.end();
        }
        out.formFeed();
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
