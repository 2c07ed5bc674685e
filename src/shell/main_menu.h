// The Main Menu, the hub of the program, and the quit and exit dialogue.
#pragma once

#include <initializer_list>
#include <string_view>

#include "shell/program_context.h"

namespace svnx {

// Runs until the teacher quits; never returns.
[[noreturn]] void mainMenu(ProgramContext& ctx);

// The quit and exit dialogue. Mode 1: the Main Menu's quit confirmation; 2: the choice
// between exiting to the Main Menu and quitting; 3 and 4: those two without the choice.
// Returns with lastKey 27 when cancelled and 1 for the Main Menu; quitting does not return.
void exitPrompt(ProgramContext& ctx, int mode);

// A small menu in a black-on-cyan box of rows 23..28 from column 22, items from row 25 at
// column 28; the box is taken away again. Returns the chosen item, 0 for none.
int boxedMenu(ProgramContext& ctx, int width, std::initializer_list<std::string_view> items);

}  // namespace svnx
