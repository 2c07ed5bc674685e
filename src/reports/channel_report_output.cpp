/*
 * Forwards a report's output to the print channel and turns its abort check round, so that false
 * means stop.
 */
#include "reports/channel_report_output.h"

#include "services/print_channel.h"

namespace svnx {

bool ChannelReportOutput::text(std::string_view bytes) {
    return sendText(ctx_, bytes);
}

bool ChannelReportOutput::control(std::string_view bytes) {
    return sendControl(ctx_, bytes);
}

bool ChannelReportOutput::groupDone() {
    return !checkAbort(ctx_);
}

}  // namespace svnx
