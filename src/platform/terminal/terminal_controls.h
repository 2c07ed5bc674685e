// What a terminal understands, read once from its terminfo entry: the control strings the
// frame writer and the full-screen display use.
#pragma once

#include <optional>
#include <string>

namespace svnx {

// The terminfo strings the writer uses, as the entry has them (parameters not yet filled in,
// padding removed); empty where the terminal has none.
struct TerminalControls {
    std::string cursorAddress;      // cup
    std::string columnAddress;      // hpa
    std::string cursorRight;        // cuf
    std::string cursorRightOne;     // cuf1
    std::string cursorLeft;         // cub
    std::string carriageReturn;     // cr
    std::string clearScreen;        // clear
    std::string resetAttributes;    // sgr0
    std::string foreground;         // setaf
    std::string background;         // setab
    std::string bold;               // bold
    std::string blink;              // blink
    std::string reverse;            // rev
    std::string underline;          // smul
    std::string hideCursor;         // civis
    std::string normalCursor;       // cnorm
    std::string veryVisibleCursor;  // cvvis
    std::string cursorStyle;        // Ss: DECSCUSR with the style as its parameter
    std::string cursorStyleReset;   // Se
    std::string enterFullScreen;    // smcup
    std::string leaveFullScreen;    // rmcup
    int colours = 0;                // colors
    bool backColourErase = false;   // bce: clearing fills with the background colour set
    bool moveInStandout = false;    // msgr: moving keeps the attributes
    bool lastCellScrolls = false;   // am without xenl: the bottom right cell scrolls the screen
};

// The terminal's controls from its terminfo entry. Nothing, with `error` set, for an unknown
// terminal type or one that cannot place the cursor. fd: the terminal (for its size only).
std::optional<TerminalControls> readTerminalControls(const char* termName, int fd,
                                                     std::string& error);

}  // namespace svnx
