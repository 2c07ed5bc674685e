// The Change Letter Grade Format screen of the Change Setup menu: shows the teacher's letter
// grades and passing percentage and lets the teacher enter new ones.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Runs the screen until the teacher declines to change the format. An accepted passing
// percentage is stored at once; a new grade table replaces the old one only when its entry is
// completed. Either change marks the setup as changed so that it is saved with the setup.
void changeLetterGradeFormat(ProgramContext& ctx);

}  // namespace svnx
