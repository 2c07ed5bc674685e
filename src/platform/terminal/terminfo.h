// The terminal's description from the terminfo database, read without the curses library:
// the compiled entry format of term(5) (16- and 32-bit numbers, with its extended part), the
// places an entry is looked for, and the filling in of a parameterised string. Pure but for
// the reading of the file, which the caller does.
#pragma once

#include <cstdint>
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

// A compiled entry, kept as it was read: where its parts lie is found once, and a value is
// looked up when it is asked for (an entry has hundreds; the program wants some twenty).
class TerminfoEntry {
  public:
    bool flag(TerminfoFlag f) const;
    int number(TerminfoNumber n) const;                 // -1 when absent
    std::string text(TerminfoString s) const;           // "" when absent or cancelled
    std::string extended(std::string_view name) const;  // "" when absent ("Ss", "Se")

  private:
    friend std::optional<TerminfoEntry> parseTerminfo(std::span<const std::uint8_t> bytes);

    // A table of NUL-ended texts, and the offsets into it.
    struct Table {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    std::optional<std::string_view> textAt(Table table, int offset) const;

    std::vector<std::uint8_t> bytes_;
    int width_ = 2;  // bytes of a number
    std::size_t flagsAt_ = 0, flagCount_ = 0;
    std::size_t numbersAt_ = 0, numberCount_ = 0;
    std::size_t stringsAt_ = 0, stringCount_ = 0;  // the offsets, then the table
    Table table_;
    // The extended strings: their value offsets, their name offsets, and the table holding
    // the values and then (from extendedNames_) the names.
    std::size_t extendedCount_ = 0, extendedValuesAt_ = 0, extendedNamesAt_ = 0;
    Table extendedTable_, extendedNames_;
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
