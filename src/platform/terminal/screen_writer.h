// What to write to bring a terminal from the screen it shows to the program's grid, and how
// a DOS colour attribute looks on a terminal. Pure: the console does the writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_grid.h"

namespace svnx {

// What the terminal can show.
enum class ColourMode {
    Monochrome,  // no colours: normal, bold, reverse, underline
    Colours8,    // eight colours; bright foregrounds are shown bold
    Colours16,   // sixteen colours
};

// How one attribute is shown. fg and bg are ANSI colour numbers (0-15 and 0-7); they mean
// nothing in monochrome.
struct TextStyle {
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    bool hidden = false;  // shown as blanks (a monochrome display has no "same colour on same")
    constexpr bool operator==(const TextStyle&) const = default;
};

// The attribute is background x 16 + foreground, with bit 7 (the background's bright bit)
// making the character blink.
TextStyle styleFor(std::uint8_t attr, ColourMode mode);

// A row of neighbouring changed cells of one style. Rows and columns are 1-based.
struct ScreenRun {
    int row = 1;
    int col = 1;
    TextStyle style;
    std::wstring text;  // the cells' glyphs (blanks where the style is hidden)
    bool operator==(const ScreenRun&) const = default;
};

// The runs that turn `shown` into `next`; with no `shown` (the terminal shows something
// unknown) every cell is written. Cursor changes are not part of it.
std::vector<ScreenRun> screenChanges(const ScreenGrid* shown, const ScreenGrid& next,
                                     ColourMode mode);

// The attribute of the blank cells the grid has most of, among those that show as nothing but
// a background (no bold, blink, reverse, underline): what a cleared terminal best starts
// from. Nothing when the grid has no such blank.
std::optional<std::uint8_t> clearingAttribute(const ScreenGrid& grid, ColourMode mode);

}  // namespace svnx
