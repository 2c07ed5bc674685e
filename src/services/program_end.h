// The orderly end of the program, reached from every screen that quits.
#pragma once

#include "services/program_context.h"

namespace svnx {

// White on black, a cleared screen, the keyboard rate restored and the program directory
// made current again; then throws ProgramExit.
[[noreturn]] void endProgram(ProgramContext& ctx);

}  // namespace svnx
