// The one place where the class activities of the Main Menu hand a loaded or new class to the
// Edit screens.
#pragma once

#include "toolkit/program_context.h"

namespace svnx {

// Runs the Edit screens on the open class until the teacher leaves them.
void runEditScreens(ProgramContext& ctx);

}  // namespace svnx
