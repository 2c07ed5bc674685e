// The program directory's user directories as files: getting back to the program directory
// and the path of a user directory under it.
#pragma once

#include <string>
#include <string_view>

#include "services/program_context.h"

namespace svnx {

// Back to the program directory found at start-up; the program ends when it is gone.
void returnToProgramDirectory(ProgramContext& ctx);

// "C:\SVNX\SMITHJ" for "SMITHJ".
std::string userDirectoryPath(const StartupSettings& settings, std::string_view name);

}  // namespace svnx
