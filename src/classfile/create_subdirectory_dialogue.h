// "Create New Subdirectory": a new subdirectory of the data directory.
#pragma once

#include "services/program_context.h"

namespace svnx {

// The box stays until a directory is made or the teacher leaves an empty field.
void createSubdirectory(ProgramContext& ctx);

}  // namespace svnx
