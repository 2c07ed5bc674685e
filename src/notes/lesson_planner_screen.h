// The Lesson planner (Alt-L): the list of the class's lesson plans, from which the teacher
// opens, begins or deletes a plan; plans are edited in the text editor.
#pragma once

#include "services/program_context.h"

namespace svnx {

void runLessonPlanner(ProgramContext& ctx);

}  // namespace svnx
