// The class options: the optional categories, the trend period and the Edit cursor colour.
#pragma once

#include "services/program_context.h"

namespace svnx {

// "Change Optional Categories", from Change Setup.
void changeCategories(ProgramContext& ctx);
// The "Change Trend Period" box (Change Setup, Alt-P on the Edit screens). True when the
// period changed: the caller redraws what depends on it.
bool changeTrendPeriod(ProgramContext& ctx);
// Alt-B on the Edit screens: the cursor colour moves on by one. True when it changed (never
// on a monochrome display): the caller redraws the cursor.
bool stepCursorColour(ProgramContext& ctx);

}  // namespace svnx
