// The PC of the real program: the terminal it runs in and the host it runs on.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace svnx {

struct TerminalPlatformResult {
    std::unique_ptr<Platform> platform;
    std::string error;  // when there is no platform: one line for the user
};

// Reads the environment (see terminal_config.h), makes the folder of drive C: when it is
// missing, and takes over the terminal: raw keyboard, key reports, the termination and
// resize signals. Destroying the platform gives the terminal back exactly as it was.
//
// Nothing is drawn until the program presents a grid it has drawn on: lines written with
// Console::writeLine() before that stay on the normal screen.
TerminalPlatformResult makeTerminalPlatform(int argc, char** argv);

}  // namespace svnx
