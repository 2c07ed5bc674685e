/*
 * Shows a fixed page of help text over whatever screen is up and puts that screen back when Esc is
 * pressed.
 */
#include "reports/report_help_screen.h"

#include <array>
#include <string_view>

#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// The screen page that holds the covered screen. Saving and restoring must name the same page, and
// nothing in between may write to it.
constexpr int HELP_PAGE = 4;
constexpr int FIRST_ROW = 3;
constexpr int BULLET_COL = 4;
constexpr int TEXT_COL = 6;

// One row of the help page. The page has 17 of them, so from row 3 they fill rows 3 to 19; a
// longer text means a larger array size as well.
struct HelpLine {
    bool paragraph;  // starts with the triangle in column 4
    std::string_view text;
};

// One line per row from row 3; an empty text is an empty row.
constexpr std::array<HelpLine, 17> HELP_LINES{{
    {true, "A particular report may not be available if there isn't sufficient data."},
    {false, "For example, if there are no recorded marks, you will be unable to print"},
    {false, "a Gradebook report. Before printing a report,be sure the correct printer"},
    {false, "is installed. You may also want to sort the class in a certain order be-"},
    {false, "fore printing. There are several options that may not be obvious without"},
    {false, "first referring to the manual.  For best results, be sure the printer is"},
    {false, "in its native mode, i.e. non-IBM mode. The following commands are avail-"},
    {false, "able only from the Report menu:"},
    {false, ""},
    {true, "Ctrl-S: Toggle sound on and off.   Alt-C: Class statistics."},
    {false, "Prt Sc: Hard copy of any screen.   Alt-F: Print report to File."},
    {false, "Alt-G or Alt-E: Return to Edit.    Alt-H or F1: Help (this screen)."},
    {false, "Alt-Q: Quit to DOS or Main Menu.   Alt-S, Ctrl-F3: Save file (class)."},
    {false, "Ctrl-F1: Quick save to floppy A: Ctrl-F2: Quick save to floppy B:"},
    {false, ""},
    {false, "Press Prt Sc to print this help screen or press Esc to return to the"},
    {false, "Report menu."},
}};

}  // namespace

void showReportHelp(UiContext& ctx) {
    // Must come before clearWorkArea, or the cleared screen would be what is saved.
    saveScreen(ctx, HELP_PAGE);
    clearWorkArea(ctx);
    drawScreenFrame(ctx, 3, Role::White);
    drawTitle(ctx, "Report Help", Role::LightMagenta);
    // The work area has just been redrawn, so the clock is marked stale before it is shown again.
    invalidateClock(ctx);
    showClock(ctx);
    const std::uint8_t text = colourAttr(ctx, Role::White, Role::Blue);
    int row = FIRST_ROW;
    for (const HelpLine& line : HELP_LINES) {
        if (line.paragraph)
            putText(ctx, row, BULLET_COL, "\x10", colourAttr(ctx, Role::LightCyan, Role::Blue));
        putText(ctx, row, TEXT_COL, line.text, text);
        // The row moves on for empty texts too, which is what makes the blank rows between
        // paragraphs.
        ++row;
    }
    while (readKey(ctx, false).ascii != ascii::Esc) beep(ctx, false);
    // Reached only with Esc; other keys beep and leave the page up.
    click(ctx);
    restoreScreen(ctx, HELP_PAGE);
    // The restored image holds the clock as it stood when help was opened, so it has to be drawn
    // afresh.
    invalidateClock(ctx);
}

}  // namespace svnx
