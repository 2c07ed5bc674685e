// The terminal's description from the terminfo database, read without the curses library:
// the compiled entry format of term(5) (16- and 32-bit numbers, with its extended part), the
// places an entry is looked for, and the filling in of a parameterised string. Pure but for
// the reading of the file, which the caller does.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace svnx {

// The standard capabilities by their place in the compiled entry (as term.h numbers them).
enum class TerminfoFlag : int {
    AutoRightMargin = 1,    // am
    EatNewlineGlitch = 4,   // xenl
    MoveStandoutMode = 14,  // msgr
    BackColourErase = 28,   // bce
};
enum class TerminfoNumber : int {
    MaxColours = 13,  // colors
};
enum class TerminfoString : int {
    CarriageReturn = 2,     // cr
    ClearScreen = 5,        // clear
    ColumnAddress = 8,      // hpa
    CursorAddress = 10,     // cup
    CursorInvisible = 13,   // civis
    CursorNormal = 16,      // cnorm
    CursorRight = 17,       // cuf1
    CursorVisible = 20,     // cvvis
    EnterBlink = 26,        // blink
    EnterBold = 27,         // bold
    EnterFullScreen = 28,   // smcup
    EnterReverse = 34,      // rev
    EnterUnderline = 36,    // smul
    ExitAttributes = 39,    // sgr0
    ExitFullScreen = 40,    // rmcup
    ParmLeftCursor = 111,   // cub
    ParmRightCursor = 112,  // cuf
    SetForeground = 359,    // setaf
    SetBackground = 360,    // setab
};

struct TerminfoEntry {
    std::vector<bool> flags;
    std::vector<int> numbers;                         // -1: absent
    std::vector<std::optional<std::string>> strings;  // nothing: absent or cancelled
    std::map<std::string, std::string, std::less<>> extendedStrings;  // by name ("Ss", "Se")

    bool flag(TerminfoFlag f) const;
    int number(TerminfoNumber n) const;                 // -1 when absent
    std::string text(TerminfoString s) const;           // "" when absent
    std::string extended(std::string_view name) const;  // "" when absent
};

// A compiled entry; nothing when the bytes are not one.
std::optional<TerminfoEntry> parseTerminfo(std::span<const std::uint8_t> bytes);

// Where the entry of terminal type `name` may be, in the order it is looked for: $TERMINFO,
// ~/.terminfo, each folder of $TERMINFO_DIRS (an empty one standing for the system folders),
// then the system folders; in each folder both "x/xterm" and "78/xterm". Nothing for a name
// that could leave the folders ("/", or a leading ".").
struct TerminfoPlaces {
    std::optional<std::string> terminfo;      // $TERMINFO
    std::optional<std::string> home;          // $HOME
    std::optional<std::string> terminfoDirs;  // $TERMINFO_DIRS
};
std::vector<std::string> terminfoCandidates(std::string_view name, const TerminfoPlaces& places);

// A parameterised string with its parameters filled in, as terminfo's tparm does it (the
// stack language of term(5): %p, %d and the other outputs, %{ }, %' ', arithmetic, logic,
// comparisons, %i, %P and %g variables, %? %t %e %;).
std::string fillParameters(std::string_view control, int p1, int p2 = 0);

}  // namespace svnx
