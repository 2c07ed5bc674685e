// Rules of the auto-dialer: which number to dial, the lines it shows and the bytes the modem
// receives, in order.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace svnx {

// The number argument that asks the teacher for a number.
inline constexpr std::string_view ASK_FOR_NUMBER = "\x1B";

// "[Current settings: COM port = 2, TONE dialing]"
std::string dialerSettingsLine(int comPort, char dialMode);
// The dial command: "ATM1D" + dial mode + number, ended by a carriage return.
std::string dialCommand(char dialMode, std::string_view number);

struct NumberChoice {
    enum class Kind {
        Ask,   // prompt the teacher for the number
        Dial,  // dial `number`, showing `dialingLine`
        Beep,  // the cursor stands too far right: only the error beep
    };
    Kind kind = Kind::Ask;
    std::string number;
    std::string dialingLine;
};
// The number from the argument: ASK_FOR_NUMBER asks, an empty argument takes the text at the
// cursor (row text of 80 columns, 1-based cursor column), anything else is the current
// student's number.
NumberChoice chooseNumber(std::string_view argument, std::string_view rowText, int cursorCol,
                          std::string_view studentName);
// The dialling line for a number the teacher typed.
std::string dialingLineFor(std::string_view number);

// One step of hanging up the modem.
struct HangUpStep {
    enum class Kind { DropDtr, Wait, Send };
    Kind kind;
    int ticks = 0;
    std::string_view bytes{};
};
// Drop DTR, a second, "+++", a second, "ATH" + CR.
inline constexpr std::array<HangUpStep, 5> HANG_UP_STEPS{{
    {HangUpStep::Kind::DropDtr},
    {HangUpStep::Kind::Wait, 18},
    {HangUpStep::Kind::Send, 0, "+++"},
    {HangUpStep::Kind::Wait, 18},
    {HangUpStep::Kind::Send, 0, "ATH\r"},
}};

}  // namespace svnx
