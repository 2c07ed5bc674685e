// "Create New User Directory": a new teacher's directory under the program directory.
#pragma once

#include <string>
#include <vector>

#include "services/program_context.h"

namespace svnx {

// Asks for the name, makes the directory and copies the sample class into it. The new
// directory's path, or empty when the teacher leaves the field empty.
std::string createUserDirectory(ProgramContext& ctx, const std::vector<std::string>& listed);

}  // namespace svnx
