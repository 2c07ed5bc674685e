#include "reports/gradebook_print.h"

#include "reports/print_channel.h"
#include "toolkit/toolkit.h"

namespace svnx {

// The gradebook pages are not laid out yet: the job opened for them is closed again without a
// word sent beyond the printer's initialise sequence, and the error tone says so.
bool printGradebook(ProgramContext& ctx, const ReportJob& /*job*/) {
    closePrintStream(ctx);
    restoreScreen(ctx, 3);  // the screen under "Printing..."
    ctx.toolkit.boxShowing = false;
    ctx.print.toScreen = false;
    beep(ctx, false);
    return true;
}

}  // namespace svnx
