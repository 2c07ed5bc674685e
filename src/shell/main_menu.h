// The Main Menu, the hub of the program.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Runs until the teacher quits; never returns.
[[noreturn]] void mainMenu(ProgramContext& ctx);

}  // namespace svnx
