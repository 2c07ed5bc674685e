// The command-line switches: single letters B, M, K, V, N, S and a digit, found anywhere in
// the command tail.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace svnx {

struct Switches {
    bool monochrome = false;
    bool keepKeyboardRate = false;
    bool skipVideoDetection = false;
    bool skipNetworkDetection = false;
    bool soundOff = false;
    bool digitGiven = false;
    std::int16_t printerTimeout = 0;  // -1 keeps the BIOS setting; d x 28 for a digit d
    bool showUsage = false;           // a tail that holds none of the switches
};

Switches parseCommandLine(std::string_view tail);

// The usage text, line by line.
inline constexpr std::array<std::string_view, 7> USAGE_TEXT{
    "",
    "Type: SVNX /B or /M to force monochrome display.",
    "           /K to use current keyboard repeat rate.",
    "           /N to disable all network/SHARE detection.",
    "           /V to disable all video adapter detection.",
    "           /0 - /9 to set printer timeout retry to /n x 28.",
    "               (/0 forces SVNX to use current BIOS setting)",
};

// A command line of exactly `--help` or `--version` asks for the help text or the version on
// the standard output. The program answers it before it takes the terminal, so that scripts
// and packaging tools can call it without one; every other command line is a command tail
// for parseCommandLine.
enum class InfoRequest { None, Help, Version };

InfoRequest infoRequest(int argc, const char* const* argv);

inline constexpr std::string_view VERSION_TEXT = "svnx (SVN Plus) " SVNX_VERSION "\n";

inline constexpr std::string_view HELP_TEXT =
    "Usage: svnx [SWITCHES]\n"
    "       svnx --help | --version\n"
    "\n"
    "SVN Plus, the teacher's gradebook: full-screen in a terminal of at least 80 x 50,\n"
    "driven from the keyboard.\n"
    "\n"
    "Switches are letters, with or without a slash, anywhere on the command line:\n"
    "  /B or /M   monochrome display\n"
    "  /K         leave the keyboard repeat rate alone\n"
    "  /N         no network detection\n"
    "  /V         no display check: runs clipped in a smaller terminal\n"
    "  /S         sound off (Ctrl-S turns it on and off while the program runs)\n"
    "  /0 ... /9  printer time-out: /0 keeps the current setting, /n sets n x 28\n"
    "A command line holding none of them shows the switches and waits for a key.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Drive C: is $SVNX_HOME (default ~/.local/share/svnx). The settings, printing and keys\n"
    "are described in svnx(1); svnx-tool(1) works on class files without the screens.\n";

}  // namespace svnx
