// The orderly end of the program.
#include "services/program_end.h"

#include "toolkit/toolkit.h"

namespace svnx {

void endProgram(ProgramContext& ctx) {
    showCursor(ctx, false);
    selectDrawTarget(ctx, 0);
    clearScreen(ctx, colourAttr(ctx, Role::White, Role::Black));
    if (!ctx.settings.keepKeyboardRate) ctx.platform.keyboard->setTypematic(1, 12);
    ctx.platform.keyboard->flush();
    if (!ctx.settings.programDirectory.empty())
        ctx.platform.files->changeDirectory(ctx.settings.programDirectory);
    ctx.platform.console->present();
    // Throwing, rather than returning, unwinds the callers' stack frames once the exception is
    // caught, so their destructors run; it must come last, after the screen and keyboard are
    // settled.
    throw ProgramExit{0};
}

}  // namespace svnx
