// "Report Help": what the report menu offers and its keys, over the saved screen until Esc.
#pragma once

#include "toolkit/ui_context.h"

namespace svnx {

void showReportHelp(UiContext& ctx);

}  // namespace svnx
