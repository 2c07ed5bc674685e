// The temporary exit to the command processor (Alt-T on the Edit screens): the class stays
// in memory, the teacher works at the command prompt and comes back with EXIT.
#pragma once

#include "platform/keys.h"
#include "services/program_context.h"

namespace svnx {

// The command processor is named, memory is free and the program exists; otherwise the
// error box says which, and the result is false.
bool checkShell(ProgramContext& ctx);
// The "CAUTION!" box about unsaved changes; returns the key that answered it.
Key shellCaution(ProgramContext& ctx);
// Hands the screen to the command processor and draws the frame again afterwards.
void temporaryExit(ProgramContext& ctx);
// Alt-T on the Edit screens: the checks, the caution when the class has unsaved changes, and
// the exit, with the visible screen kept in `editPage` and put back afterwards. lastKey is 0
// after a failed check.
void temporaryExitFromEdit(ProgramContext& ctx, int editPage);

}  // namespace svnx
