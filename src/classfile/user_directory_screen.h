// "Select SVN Plus User Directory": in the network configuration every teacher has a user
// directory under the program directory, which holds that teacher's setup file.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Makes the chosen (or newly made) user directory the start directory. Esc asks whether to
// quit; a program directory that cannot be reached or read ends the program.
void selectUserDirectory(ProgramContext& ctx);

}  // namespace svnx
