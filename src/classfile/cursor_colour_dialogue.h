// Changing the Edit cursor colour, from the Change Setup menu.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Left and Right step through the eight colours on a sample line; Enter keeps the colour
// (marking the setup as changed), Esc leaves it. Refused on a monochrome display.
void cursorColourDialogue(ProgramContext& ctx);

}  // namespace svnx
