/*
 * Shows one fixed page of key descriptions over the current screen and waits for a key. The screen
 * is first saved to a page of its own, then the work area is cleared and the title, the table of
 * lines and the closing line are drawn. After the key the saved page is put back, so the caller
 * has nothing to redraw.
 */
#include "edit/edit_help.h"

#include <array>
#include <string_view>

#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// The page that holds the covered screen; anything else saved there while the help is open would
// be restored in its place.
constexpr int HELP_PAGE = 4;
constexpr int TEXT_COL = 6;
constexpr int BULLET_COL = 4;

struct HelpLine {
    int row;
    bool paragraph;  // the first line of a paragraph, with the triangle in column 4
    std::string_view text;
};

// Each line names its own row, and the skipped rows 6 and 10 set the paragraphs apart. The array
// size must equal the number of lines, since a missing one would be filled in with row 0. The
// "\x1A" literal is closed before the D because a hex escape takes in every hex digit that follows
// it.
constexpr std::array<HelpLine, 20> HELP_LINES{{
    {3, true, "To move the cursor, use the four arrow keys.  HOME or F7 moves to upper"},
    {4, false, "left corner;  END or F8  moves to  lower left corner.  The cursor wraps"},
    {5, false, "around the screen left to right and top to bottom."},
    {7, true, "To edit a cell, type  directly into the cell or press the space bar for"},
    {8, false, "an `edit box'.  Press Esc  once  to clear input, Esc again to exit cell"},
    {9, false, "and restore former contents.  Use the Backspace key to delete left."},
    {11, true, "PgDn, PgUp: Page backward,forward. Alt-K: Dial (`Kall') a number."},
    {12, false, "Alt-A: Arrange (sort).             Alt-B: Toggle cursor color."},
    {13, false, "Alt-C: Class statistics.           Alt-D: Delete/Move offline."},
    {14, false, "Alt-F: Print Edit screen to File.  Alt-G: Graph student/test/class."},
    {15, false, "Alt-H or F1: Help (this screen).   Alt-M: Move student to/from Clipbrd."},
    {16, false, "Alt-L: Lesson Plan editor.         Alt-N: Notes on student/test/class."},
    {17, false, "Alt-O: Move a student Online.      Alt-P: Change the trend Period."},
    {18, false, "Alt-Q: Quit to DOS or Main Menu.   Alt-R: Print a Report."},
    {19, false, "Alt-S, Ctrl-F3: Save file (class). Alt-T: Temporary exit to DOS."},
    {20, false, "Alt-W: Adjust a group of Weights.  Alt-X: Update attendance records."},
    {21, false, "Alt-Z: Zoom on the hilited cell.  Ctrl-S: Toggle sound on and off."},
    {22, true, "Ctrl-F1: Quick save to floppy A:   Ctrl-F2: Quick save to floppy B:"},
    {23, true,
     "Ctrl-U\x1A"
     "D: Position test/student.  Ctrl-Enter: Fill RawS column with value."},
    {24, true, "Ctrl-F5: Toggle letter grade entries between Lower/Middle/Upper boundaries."},
}};
constexpr HelpLine CLOSING_LINE{48, true,
                                "Press Prt Sc to print this screen, or Esc to return to Edit."};

// A paragraph line gets the triangle in column 4 and a blank in column 5; the text starts in
// column 6 for both kinds, so continued lines stay aligned.
void printLine(UiContext& ctx, const HelpLine& line) {
    const std::uint8_t text = colourAttr(ctx, Role::White, Role::Blue);
    if (line.paragraph) {
        putText(ctx, line.row, BULLET_COL, "\x10", colourAttr(ctx, Role::LightCyan, Role::Blue));
        putText(ctx, line.row, BULLET_COL + 1, " ", text);
    }
    putText(ctx, line.row, TEXT_COL, line.text, text);
}

}  // namespace

void showEditHelp(UiContext& ctx) {
    saveScreen(ctx, HELP_PAGE);
    clearWorkArea(ctx);
    drawTitle(ctx, "Edit Help", Role::LightMagenta);
    for (const HelpLine& line : HELP_LINES) printLine(ctx, line);
    printLine(ctx, CLOSING_LINE);
    // The key is not looked at, so any key closes the help, not only Esc.
    readKey(ctx, false);
    restoreScreen(ctx, HELP_PAGE);
    click(ctx);
}

}  // namespace svnx
