/*
 * Builds the dialler's screen lines and modem command, and settles which number is dialled.
 * chooseNumber tries the argument first and falls back to the row text at the cursor. Its result
 * starts as Ask, so each early return without a number prompts for one.
 */
#include "logic/util/auto_dialer.h"

#include <algorithm>

namespace svnx {
namespace {

constexpr int LAST_START_COL = 66;
constexpr int LAST_COL = 72;
constexpr int MOST_TAKEN = 13;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string dialerSettingsLine(int comPort, char dialMode) {
    // Any mode other than 'P' is shown as tone.
    return "[Current settings: COM port = " + std::to_string(comPort) + ", " +
           (dialMode == 'P' ? "PULSE" : "TONE") + " dialing]";
}

std::string dialCommand(char dialMode, std::string_view number) {
    return "ATM1D" + std::string(1, dialMode) + std::string(number) + "\r";
}

std::string dialingLineFor(std::string_view number) {
    return "Dialing " + std::string(number);
}

NumberChoice chooseNumber(std::string_view argument, std::string_view rowText, int cursorCol,
                          std::string_view studentName) {
    NumberChoice choice;
    if (argument == ASK_FOR_NUMBER) return choice;
    if (!argument.empty()) {
        choice.kind = NumberChoice::Kind::Dial;
        choice.number = std::string(argument);
        choice.dialingLine = "Dialing " + std::string(studentName) + " at " + choice.number;
        return choice;
    }
    if (cursorCol > LAST_START_COL) {
        choice.kind = NumberChoice::Kind::Beep;
        return choice;
    }
    // Columns c .. c + n with n = min(72 - c, 13): at most 14 characters, never past 72.
    const int n = std::min(LAST_COL - cursorCol, MOST_TAKEN);
    const std::size_t start = static_cast<std::size_t>(std::max(cursorCol, 1) - 1);
    const std::string_view taken =
        start < rowText.size() ? rowText.substr(start, static_cast<std::size_t>(n + 1)) : "";
    choice.number = std::string(trimmed(taken));
    // Only blanks at the cursor leave no number, so the teacher is asked.
    if (choice.number.empty()) return choice;
    choice.kind = NumberChoice::Kind::Dial;
    choice.dialingLine = dialingLineFor(choice.number);
    return choice;
}

}  // namespace svnx
