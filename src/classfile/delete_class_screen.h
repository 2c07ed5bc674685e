// Deleting a class: the class file named className in the data directory, after the teacher
// has seen what it holds and confirmed twice.
#pragma once

#include "services/program_context.h"

namespace svnx {

// Shows the class, asks "Go ahead and DELETE this class?" and "Are you absolutely sure?",
// then deletes the class file. Its notes files and lesson plans stay. Failures go through the
// error dialogue; Enter repeats the whole operation, Esc gives up (lastKey 27).
void deleteClass(ProgramContext& ctx);

}  // namespace svnx
