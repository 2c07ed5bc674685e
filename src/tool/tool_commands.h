// svnx-tool: the gradebook's classes from the command line, for scripts and school systems.
// Every command reads and writes through the same code as the program (class file format,
// marks calculator, report layouts, safe save) and never shows a screen.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace svnx {

inline constexpr int TOOL_OK = 0;
inline constexpr int TOOL_REFUSED = 1;  // an input was refused or a file could not be written
inline constexpr int TOOL_USAGE = 2;    // the command line is wrong

// Runs one command line (without the program name); results go to `out`, messages to `err`.
int runTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace svnx
