// The auto-dialer (Alt-K): dials a number through the modem on the setup's COM port, tells
// the teacher to pick up the handset, then hangs the modem up.
#pragma once

#include <string_view>

#include "services/program_context.h"

namespace svnx {

// `number`: ASK_FOR_NUMBER (the Esc character) asks the teacher; the empty text takes the
// text at the cursor; any other text is dialled for the student `studentName`.
void autoDial(ProgramContext& ctx, std::string_view number, std::string_view studentName = {});

}  // namespace svnx
