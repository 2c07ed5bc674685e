// "Print a Report": the report menu of the Edit screens (Alt-R).
#pragma once

#include "services/program_context.h"

namespace svnx {

// Runs the report menu until the teacher goes back to the Edit screens. The Edit screens keep
// their images in their screen pages while it runs (the test range step shows the Student
// screen's test list). On return printMode is LeaveClass when the teacher chose to leave the
// class for the Main Menu (quitting the program does not return); the caller acts on that.
void runReportMenu(ProgramContext& ctx);

}  // namespace svnx
