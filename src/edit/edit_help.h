// Edit Help: the window of Edit-screen keys (Alt-H and F1).
#pragma once

#include "toolkit/ui_context.h"

namespace svnx {

// Shows the window over the screen until a key is pressed, then restores the screen.
void showEditHelp(UiContext& ctx);

}  // namespace svnx
