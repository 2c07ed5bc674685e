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

}  // namespace svnx
