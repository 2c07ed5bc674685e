// The one place where the class activities of the Main Menu hand a loaded or new class to the
// Edit screens.
#pragma once

#include "toolkit/program_context.h"

namespace svnx {

// Runs the Edit screens on the open class until the teacher leaves them.
// EDIT SCREENS HOOK: until the Edit screens are wired in here, this gives the error tone and
// returns at once, so the Main Menu empties the record as after any activity.
void runEditScreens(ProgramContext& ctx);

}  // namespace svnx
