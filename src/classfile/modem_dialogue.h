// "Change Modem Settings", from the Change Setup menu.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Digits 1..4 choose the port, T or P the dialling; Enter keeps them (marking the setup as
// changed when they differ), Esc leaves them as they were.
void modemDialogue(ProgramContext& ctx);

}  // namespace svnx
