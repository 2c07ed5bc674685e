// A ReportOutput that keeps what a report sends: every byte in order, and the text alone as a
// screen would show it. It can be told to refuse output at a given call or to report an abort
// key at a given student, and it counts any call that arrives after that.
#pragma once

#include <string>
#include <string_view>

#include "logic/reports/report_job.h"

namespace svnx::test_support {

class CollectingReportOutput : public ReportOutput {
  public:
    std::string bytes;     // text and control sequences, in order
    std::string shown;     // the text only
    int calls = 0;         // text() and control() calls
    int groups = 0;        // groupDone() calls
    int failAtCall = 0;    // this text()/control() call (from 1) and every later one fails
    int abortAtGroup = 0;  // this groupDone() call (from 1) reports a key press
    int callsAfterStop = 0;

    bool text(std::string_view b) override { return take(b, true); }
    bool control(std::string_view b) override { return take(b, false); }
    bool groupDone() override {
        if (stopped_) ++callsAfterStop;
        ++groups;
        if (abortAtGroup != 0 && groups >= abortAtGroup) stopped_ = true;
        return !stopped_;
    }

  private:
    bool take(std::string_view b, bool isText) {
        if (stopped_) ++callsAfterStop;
        ++calls;
        if (failAtCall != 0 && calls >= failAtCall) {
            stopped_ = true;
            return false;
        }
        bytes += b;
        if (isText) shown += b;
        return true;
    }
    bool stopped_ = false;
};

}  // namespace svnx::test_support
