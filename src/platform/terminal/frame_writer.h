// The bytes of one frame: the changed runs of the grid and the cursor, written with the
// terminal's own control strings (from its terminfo entry). Knows what the terminal shows
// (cursor position, colours and attributes, cursor look) and never sends what is already so:
// no move where the cursor stands, no colour it already has, foreground, background and
// attributes in one SGR sequence, no reset at the end of a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/console.h"
#include "platform/screen_grid.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_controls.h"

namespace svnx {

// How the cursor should look: hidden, or shown at a 1-based row and column with a shape.
struct CursorLook {
    bool visible = false;
    int row = 0;
    int col = 0;
    CursorShape shape = CursorShape::Underline;
    bool operator==(const CursorLook&) const = default;
};

// What the terminal shows, as far as the bytes written so far tell. Nothing: not known.
struct TerminalState {
    std::optional<int> row;  // 1-based, where the next character goes
    std::optional<int> col;
    std::optional<TextStyle> style;
    std::optional<CursorLook> cursor;  // visibility and shape (its place is row and col)
    // The terminal's moves and colours with their parameters filled in by terminfo, as used
    // so far, and the changes from one style to another made so far.
    std::unordered_map<std::uint32_t, std::string> filled;
    std::unordered_map<std::uint64_t, std::string> styleChanges;
};

// Appends the bytes that write `runs` on a terminal of `visible` size (cells outside it are
// left out) and updates `state`.
void appendRuns(std::string& out, const TerminalControls& controls, ColourMode mode,
                std::span<const ScreenRun> runs, TerminalSize visible, TerminalState& state);

// Appends the bytes that move and show the cursor as `look` says.
void appendCursor(std::string& out, const TerminalControls& controls, const CursorLook& look,
                  TerminalState& state);

// Appends the shortest of the terminal's moves to a 1-based row and column; nothing when the
// cursor stands there.
void appendMove(std::string& out, const TerminalControls& controls, int row, int col,
                TerminalState& state);

// Appends what turns the terminal's colours and attributes into `style`; the SGR parts are
// sent as one sequence.
void appendStyle(std::string& out, const TerminalControls& controls, ColourMode mode,
                 const TextStyle& style, TerminalState& state);

}  // namespace svnx
