// The quit and exit dialogue, with the offer to save the changes of the open class.
#pragma once

#include "services/program_context.h"

namespace svnx {

enum class ExitMode {
    QuitConfirm = 1,     // the Main Menu's "Quit Scorvane Plus?"
    ExitOrQuit = 2,      // the choice between the Main Menu and quitting
    ExitToMainMenu = 3,  // back to the Main Menu, without the choice
    Quit = 4,            // quitting, without the choice
};

// Returns with lastKey 27 when cancelled (or a save failed) and 1 for the Main Menu;
// quitting does not return.
void exitPrompt(ProgramContext& ctx, ExitMode mode);

}  // namespace svnx
