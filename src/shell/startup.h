// Start-up: from the launch to the Main Menu, and the orderly end of the program.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Runs the start-up sequence and the program; ends by throwing ProgramExit.
[[noreturn]] void startProgram(ProgramContext& ctx);

// Start-up steps, in order; each is used on its own by the tests.
void setColourTable(ProgramContext& ctx, const DateTime& today);
// Draws the title screen; start-up then shows it for TITLE_TICKS.
void showTitleScreen(ProgramContext& ctx);
inline constexpr int TITLE_TICKS = 36;

}  // namespace svnx
