// The class list screen: the class files of the current data directory in an 18 x 5 grid, to
// choose the class to edit, the roster to duplicate or the class to delete.
#pragma once

#include "services/program_context.h"

namespace svnx {

enum class ClassListPurpose { Edit, Duplicate, Delete };

// Sets className to the chosen class, or ends with lastKey 27 (Esc, no class files, or a data
// directory the teacher gave up on).
void selectClass(ProgramContext& ctx, ClassListPurpose purpose);

}  // namespace svnx
