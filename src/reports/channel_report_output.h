// A report's output over the print channel: text and printer codes go to the open job, and
// after each student or group of lines a key pressed meanwhile stops the report.
#pragma once

#include "logic/reports/report_job.h"
#include "services/program_context.h"

namespace svnx {

class ChannelReportOutput final : public ReportOutput {
  public:
    explicit ChannelReportOutput(ProgramContext& ctx) : ctx_(ctx) {}
    bool text(std::string_view bytes) override;
    bool control(std::string_view bytes) override;
    bool groupDone() override;

  private:
    ProgramContext& ctx_;
};

}  // namespace svnx
