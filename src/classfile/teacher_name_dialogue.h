// "Teacher's Name", from the Change Setup menu while no name is set.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Asks for the name and its confirmation; an accepted name marks the setup as changed.
void teacherNameDialogue(ProgramContext& ctx);

}  // namespace svnx
