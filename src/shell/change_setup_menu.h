// "Change Setup": the menu of the teacher-wide settings; the setup is saved on leaving it
// when anything was changed.
#pragma once

#include "services/program_context.h"

namespace svnx {

void changeSetupMenu(ProgramContext& ctx);

}  // namespace svnx
