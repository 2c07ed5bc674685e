/*
 * Forwards a report's bytes to its output until the first refusal or abort, which end_ keeps;
 * after that the sending calls do nothing and groupDone() returns false without asking the output.
 */
#include "logic/reports/report_writer.h"

#include "logic/reports/print_output.h"

namespace svnx {

void ReportWriter::text(std::string_view bytes) {
    if (stopped() || bytes.empty()) return;
    if (!output_.text(bytes)) end_ = ReportEnd::Failed;
}

void ReportWriter::control(std::string_view bytes) {
    if (stopped() || bytes.empty()) return;
    if (!output_.control(bytes)) end_ = ReportEnd::Failed;
}

void ReportWriter::lineEnd() {
    text(LINE_END);
}

void ReportWriter::formFeed() {
    // FORM_FEED is one character without a terminator, so the view's length is given.
    text(std::string_view(&FORM_FEED, 1));
}

bool ReportWriter::groupDone() {
    if (stopped()) return false;
    if (!output_.groupDone()) end_ = ReportEnd::Aborted;
    return !stopped();
}

}  // namespace svnx
