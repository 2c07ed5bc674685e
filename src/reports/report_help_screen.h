// "Report Help": what the report menu offers and its keys, over the saved screen until Esc.
#pragma once

#include "services/program_context.h"

namespace svnx {

void showReportHelp(ProgramContext& ctx);

}  // namespace svnx
