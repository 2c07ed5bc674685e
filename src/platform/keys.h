// Keys as the program sees them: BIOS enhanced-keyboard pairs of an ASCII code and a
// scan code. Plain keys carry their ASCII code; extended keys carry ASCII 0 and the scan
// code. This is the one key representation of the whole program.
#pragma once

#include <cstdint>

namespace svnx {

struct Key {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;

    constexpr bool extended() const { return ascii == 0 || ascii == 0xE0; }
    constexpr bool operator==(const Key&) const = default;
};

// Scan codes of the extended keys the program reacts to (ASCII 0).
namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                              F8 = 66, F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                              Down = 80, PgDn = 81, Ins = 82, Del = 83;
inline constexpr std::uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118,
                              CtrlHome = 119, CtrlPgUp = 132, CtrlUp = 141, CtrlDown = 145,
                              CtrlIns = 146, CtrlDel = 147;
inline constexpr std::uint8_t ShiftTab = 15;
inline constexpr std::uint8_t ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;  // F1..F10 follow in order
inline constexpr std::uint8_t ShiftF11 = 135, ShiftF12 = 136, CtrlF11 = 137, CtrlF12 = 138,
                              AltF11 = 139, AltF12 = 140;
inline constexpr std::uint8_t AltHome = 151, AltUp = 152, AltPgUp = 153, AltLeft = 155,
                              AltRight = 157, AltEnd = 159, AltDown = 160, AltPgDn = 161,
                              AltIns = 162, AltDel = 163;
inline constexpr std::uint8_t CtrlTab = 148, AltTab = 165, AltEsc = 1, AltBackspace = 14,
                              AltEnter = 28;
// Alt + letter: the scan code of the letter's key.
inline constexpr std::uint8_t AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21,
                              AltU = 22, AltI = 23, AltO = 24, AltP = 25, AltA = 30, AltS = 31,
                              AltD = 32, AltF = 33, AltG = 34, AltH = 35, AltJ = 36, AltK = 37,
                              AltL = 38, AltZ = 44, AltX = 45, AltC = 46, AltV = 47, AltB = 48,
                              AltN = 49, AltM = 50;
// Alt + digit 1..9, 0 (scan codes 120..129).
inline constexpr std::uint8_t Alt1 = 120, Alt0 = 129, AltMinus = 130, AltEquals = 131;
}  // namespace scan

// ASCII codes with a meaning of their own.
namespace ascii {
inline constexpr std::uint8_t Backspace = 8, Tab = 9, CtrlEnter = 10, Enter = 13, Esc = 27,
                              CtrlS = 19;
}

// Scan code of the key that produces a letter or digit (for Alt combinations); 0 if none.
constexpr std::uint8_t altScanFor(char c) {
    constexpr const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr std::uint8_t starts[] = {16, 30, 44};
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i] != 0; ++i)
            if (rows[r][i] == c) return static_cast<std::uint8_t>(starts[r] + i);
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(120 + (c - '1'));
    if (c == '0') return 129;
    return 0;
}

// The letter or digit whose key has this scan code, as Alt combinations report it; 0 if none.
constexpr char charForAltScan(std::uint8_t s) {
    for (char c = 'A'; c <= 'Z'; ++c)
        if (altScanFor(c) == s) return c;
    for (char c = '0'; c <= '9'; ++c)
        if (altScanFor(c) == s) return c;
    return 0;
}

}  // namespace svnx
