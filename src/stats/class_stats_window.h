// The Class Stats window: the class-wide statistics of the open class, computed afresh from
// the class record at every opening and shown read-only over the current screen until Esc.
// Opened with Alt-C from the Edit screens, a graph and the Notes editor.
#pragma once

#include <cstdint>

#include "services/program_context.h"

namespace svnx {

// Shows the window; the text colour is drawn at random from the platform clock.
void showClassStats(ProgramContext& ctx);

// The same with the random draw of the text colour seeded by the caller.
void showClassStats(ProgramContext& ctx, std::uint32_t colourSeed);

}  // namespace svnx
