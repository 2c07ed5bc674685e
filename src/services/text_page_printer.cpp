#include "services/text_page_printer.h"

#include <array>

#include "services/print_channel.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::array<int, 3> FALLING_TONES = {1500, 1000, 500};
constexpr int TONE_TICKS = 4;

// The end of every job: everything closed, the screen under "Printing..." back, three falling
// tones, the clock drawn again at its next update.
void finishJob(ProgramContext& ctx, bool closedWell) {
    const bool screen = ctx.print.toScreen;
    const bool ok = closePrintStream(ctx) && closedWell;
    if (screen) waitKey(ctx);  // the teacher reads the output before it goes
    ctx.print.toScreen = false;
    restoreScreen(ctx, 3);
    setBoxShowing(ctx, false);
    if (!ok) {
        errorBox(ctx, {"ERROR PRINTING TO: " + ctx.print.destination});
    }
    for (int hertz : FALLING_TONES) sound(ctx, hertz, TONE_TICKS);
    invalidateClock(ctx);
    ctx.print.printMode = PrintMode::Report;
}

}  // namespace

void printTextPages(ProgramContext& ctx, const std::vector<std::string>& lines,
                    const TextPagesRequest& request) {
    ctx.print.printMode = PrintMode::Report;
    ctx.print.margin = std::string(7, ' ');
    const TextPagesOutput job = layoutTextPages(lines, request);
    for (const std::string& piece : job.pieces) {
        if (!sendText(ctx, piece)) return finishJob(ctx, false);
        if (checkAbort(ctx)) return finishJob(ctx, true);
    }
    finishJob(ctx, sendText(ctx, job.ending));
}

}  // namespace svnx
