// svnx-tool: the companion command of the gradebook, for scripts and school systems.
#include <iostream>
#include <string>
#include <vector>

#include "tool/tool_commands.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return svnx::runTool(args, std::cout, std::cerr);
}
