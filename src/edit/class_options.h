// The class options: the optional categories, the trend period and the Edit cursor colour.
#pragma once

#include "services/program_context.h"

namespace svnx {

// "Change Optional Categories", from Change Setup.
void changeCategories(ProgramContext& ctx);
// The "Change Trend Period" box (Change Setup, Alt-P on the Edit screens). True when the
// period changed: the caller redraws what depends on it.
bool changeTrendPeriod(ProgramContext& ctx);

}  // namespace svnx
