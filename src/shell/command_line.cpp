/*
 * Turns the command tail into switches by looking for single characters anywhere in it, and
 * separately recognises the two information requests by exact match.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <cctype>

namespace svnx {

Switches parseCommandLine(std::string_view tail) {
    std::string upper(tail);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto has = [&](char c) { return upper.find(c) != std::string::npos; };

    Switches s;
    s.monochrome = has('B') || has('M');
    s.keepKeyboardRate = has('K');
    s.skipVideoDetection = has('V');
    s.skipNetworkDetection = has('N');
    s.soundOff = has('S');
    // Digits are tried upwards and the first found wins, so "/9 /2" gives 2 x 28 = 56.
    for (char d = '0'; d <= '9'; ++d) {
        if (has(d)) {
            s.digitGiven = true;
            s.printerTimeout = static_cast<std::int16_t>(d == '0' ? -1 : (d - '0') * 28);
            break;
        }
    }
    const bool any = s.monochrome || s.keepKeyboardRate || s.skipVideoDetection ||
                     s.skipNetworkDetection || s.soundOff || s.digitGiven;
    // An empty tail is a normal start and shows no usage.
    s.showUsage = !upper.empty() && !any;
    return s;
}

InfoRequest infoRequest(int argc, const char* const* argv) {
    // Exactly one argument after the program name counts; "--help /B" is an ordinary command tail.
    if (argc != 2) return InfoRequest::None;
    const std::string_view argument = argv[1];
    if (argument == "--help") return InfoRequest::Help;
    if (argument == "--version") return InfoRequest::Version;
    return InfoRequest::None;
}

}  // namespace svnx
