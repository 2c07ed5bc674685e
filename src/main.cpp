// svnx: the gradebook in a terminal.
#include <cstdio>

#include "platform/terminal/terminal_platform.h"
#include "services/program_context.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    svnx::TerminalPlatformResult made = svnx::makeTerminalPlatform(argc, argv);
    if (!made.platform) {
        std::fprintf(stderr, "svnx: %s\n", made.error.c_str());
        return 1;
    }
    int status = 0;
    {
        svnx::ProgramContext ctx(*made.platform);
        try {
            svnx::startProgram(ctx);
        } catch (const svnx::ProgramExit& e) {
            status = e.status;
        } catch (const svnx::Interrupted& e) {
            status = 128 + e.signal;
        }
    }
    made.platform.reset();  // restores the terminal
    return status;
}
