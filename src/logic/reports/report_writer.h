// The way a report's page layout writes to its ReportOutput: text, control sequences, line
// ends and form feeds, with the first refusal or abort remembered so that nothing at all is
// sent after it.
#pragma once

#include <string_view>

#include "logic/reports/report_job.h"

namespace svnx {

// How a report's output came to an end.
enum class ReportEnd {
    Finished,  // everything was sent
    Aborted,   // the teacher pressed a key between two students or groups of lines
    Failed,    // the destination stopped taking output
};

class ReportWriter {
  public:
    explicit ReportWriter(ReportOutput& output) : output_(output) {}

    // Printed text, shown on a screen too. Nothing is sent for an empty text.
    void text(std::string_view bytes);
    // A printer control sequence. An empty sequence (the printer lacks the feature) is sent
    // as nothing.
    void control(std::string_view bytes);
    // CR LF.
    void lineEnd();
    // The page break: a plain byte, so a screen starts a new line for it as well.
    void formFeed();

    // A student or a group of lines is done: false when the teacher aborted (or output had
    // already stopped), and the report then stops.
    bool groupDone();

    bool stopped() const { return end_ != ReportEnd::Finished; }
    ReportEnd end() const { return end_; }

  private:
    ReportOutput& output_;
    ReportEnd end_ = ReportEnd::Finished;
};

}  // namespace svnx
