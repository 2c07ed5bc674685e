// The hand-over to the Edit screens.
#include "classfile/edit_screens_hook.h"

#include "classfile/exit_dialogue.h"
#include "platform/keys.h"
#include "toolkit/toolkit.h"

namespace svnx {

void runEditScreens(ProgramContext& ctx) {
    // EDIT SCREENS HOOK: replace this body with the Edit screens' entry. Until then the Edit
    // screens are not there (error tone) and the class leaves for the Main Menu the way the
    // Edit screens' exit does, so a new class can still be saved.
    beep(ctx, false);
    do {
        exitPrompt(ctx, ExitMode::ExitToMainMenu);
    } while (ctx.toolkit.lastKey == ascii::Esc);
}

}  // namespace svnx
