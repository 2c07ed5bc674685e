// What a terminal understands, read once from its terminfo entry: the control strings the
// frame writer and the full-screen display use.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace svnx {

// A parameterised control read once per terminal and made ready to fill without the terminfo
// interpreter, where it is of the simple form every motion of today's terminals has: text,
// "%i" (parameters count from 1), "%p1%d" and "%p2%d" (a parameter in decimal) and "%%".
// Anything else leaves it not ready, and the control is filled by the general interpreter.
class ParameterisedControl {
  public:
    ParameterisedControl() = default;
    explicit ParameterisedControl(std::string source);

    // The terminfo string it was made from (padding removed).
    const std::string& source() const { return source_; }
    bool ready() const { return ready_; }
    // Appends the control with its parameters filled in; only when ready().
    void append(std::string& out, int p1, int p2 = 0) const;
    // The number of bytes append() would add; only when ready().
    std::size_t length(int p1, int p2 = 0) const;

  private:
    struct Piece {
        std::string text;   // sent as it is
        int parameter = 0;  // then this parameter (1 or 2) in decimal; 0: none
    };
    std::string source_;
    std::vector<Piece> pieces_;
    int increment_ = 0;
    bool ready_ = false;
};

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
    // cup, hpa, cuf and cub made ready once: the moves of every frame.
    ParameterisedControl moveTo, moveToColumn, moveRight, moveLeft;
};

// The terminal's controls from its terminfo entry (found as TERMINFO, HOME and TERMINFO_DIRS
// say). Nothing, with `error` set, for an unknown terminal type or one that cannot place the
// cursor.
std::optional<TerminalControls> readTerminalControls(const char* termName, std::string& error);

}  // namespace svnx
