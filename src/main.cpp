// svnx: the gradebook in a terminal.
#include <cstdio>
#include <string_view>

#include "platform/terminal/terminal_platform.h"
#include "services/program_context.h"
#include "shell/command_line.h"
#include "shell/startup.h"

namespace {

// Writes the help text or the version to the standard output; 1 when it could not be written.
int printAndEnd(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before the terminal is taken: no terminal, no folder, no key needed.
    switch (svnx::infoRequest(argc, argv)) {
        case svnx::InfoRequest::Help:
            return printAndEnd(svnx::HELP_TEXT);
        case svnx::InfoRequest::Version:
            return printAndEnd(svnx::VERSION_TEXT);
        case svnx::InfoRequest::None:
            break;
    }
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
