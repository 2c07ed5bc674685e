/*
 * Opens the temporary exit from a small edit loop and checks, case by case, whether the command
 * processor is started, on which screen, and that the edit screen comes back unchanged. Each case
 * sets up the virtual platform, presses Alt-T, answers whatever box is expected, then reads the
 * platform's record of command processor calls. A last Esc must end the loop, which shows that
 * control really returned to it.
 */
#include "util/temporary_exit.h"

#include <gtest/gtest.h>

#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

constexpr int EDIT_PAGE = 1;

// A stand-in for an Edit screen: Alt-T runs the temporary exit, Esc ends.
void editLoop(ProgramContext& ctx) {
    clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
    drawScreenFrame(ctx, 3, Role::Cyan);
    putText(ctx, 10, 5, "Student screen", colourAttr(ctx, Role::Yellow, Role::Blue));
    // This cell stands for the edit cursor. Its attribute is compared separately after the exit,
    // since a comparison of text alone would miss a lost highlight.
    putText(ctx, 12, 5, "87.5", cursorAttr(ctx));
    for (;;) {
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Esc) return;
        if (key == alt('T')) temporaryExitFromEdit(ctx, EDIT_PAGE);
    }
}

// The screen the command processor starts on: white on black, the two notes in yellow, the
// cursor at the start of row 5.
void expectShellScreen(const ScreenGrid& screen) {
    // The low four bits are the text colour and the high four the background: 0x0E is colour 14,
    // yellow, on 0, black.
    constexpr std::uint8_t WHITE_ON_BLACK = 0x07, YELLOW_ON_BLACK = 0x0E;
    const std::string first = "\x10 From here, you can use the usual DOS commands to copy files,";
    const std::string second = "format disks, get a directory listing, etc.";
    const std::string fourth = "\x10 Type EXIT at the DOS prompt to re-enter Scorvane Plus.";
    // Holds a reference to its text, so the strings above must outlive the array of notes.
    struct Note {
        int row, col;
        const std::string& text;
    };
    // Column 10 puts the second line under the first line's words, past the 0x10 mark and the
    // space at columns 8 and 9.
    const Note notes[] = {{1, 8, first}, {2, 10, second}, {4, 8, fourth}};
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int col = 1; col <= SCREEN_COLS; ++col) {
            std::uint8_t ch = ' ', attr = WHITE_ON_BLACK;
            for (const Note& n : notes) {
                // Offset into the note's text: for the note at column 8, column 8 gives 0, the
                // mark, and column 10 gives 2, the "F" of "From". A negative offset lies left of
                // the note.
                const int at = col - n.col;
                if (row == n.row && at >= 0 && at < static_cast<int>(n.text.size())) {
                    ch = static_cast<std::uint8_t>(n.text[static_cast<std::size_t>(at)]);
                    attr = YELLOW_ON_BLACK;
                }
            }
            const Cell cell = screen.at(row, col);
            // ASSERT leaves this function at the first wrong cell, so a shifted screen gives one
            // failure and not one for each cell.
            ASSERT_EQ(cell.ch, ch) << "row " << row << ", column " << col;
            ASSERT_EQ(cell.attr, attr) << "row " << row << ", column " << col;
        }
    }
    EXPECT_EQ(screen.cursorRow, 5);
    EXPECT_EQ(screen.cursorCol, 1);
}

// The defaults describe an exit that succeeds with nothing to save, so a case names only what
// differs. Designated initializers must keep the order of the fields.
struct ExitCase {
    const char* name;
    std::string comspec = "/bin/sh";
    bool exists = true;
    // 64 shifted left by 20 is 67,108,864 bytes, far above the 40,000 of the case that is refused.
    std::uint64_t freeMemory = 64ull << 20;
    bool changesMade = false;
    Key cautionAnswer{};
    // Whether the command processor started, then its exit status. Status 1 after a start shows no
    // error box, while a failed start does.
    ShellOutcome outcome{true, 0};
    std::vector<std::string> errorLines = {};  // the error box, if one shows
    // Whether a start is attempted: it stays true for the case in which the start itself fails,
    // because the attempt is recorded too.
    bool runs = true;
};

TEST(TemporaryExit, ChecksCautionAndTheWayBack) {
    // The first case combines a blank COMSPEC with unsaved changes to pin the order: the checks
    // come first, and a failed one shows its error without the caution.
    const ExitCase cases[] = {
        {.name = "no command processor named, unsaved changes",
         .comspec = "   ",
         .changesMade = true,
         .errorLines = {"You must specify a command processor pathname",
                        "using the COMSPEC variable in your AUTOEXEC file,",
                        "e.g.  COMSPEC=C:\\DOS\\COMMAND.COM"},
         .runs = false},
        {.name = "too little memory",
         .freeMemory = 40000,
         .errorLines = {"Not enough free memory left to shell."},
         .runs = false},
        {.name = "command processor missing",
         .comspec = "/no/such/shell",
         .exists = false,
         .errorLines = {"Cannot locate a command processor", "and therefore cannot shell to DOS."},
         .runs = false},
        {.name = "unsaved changes, Space cancels",
         .changesMade = true,
         .cautionAnswer = ch(' '),
         .runs = false},
        {.name = "unsaved changes, Esc cancels",
         .changesMade = true,
         .cautionAnswer = ESC,
         .runs = false},
        {.name = "unsaved changes, Enter goes on", .changesMade = true, .cautionAnswer = ENTER},
        {.name = "no changes: straight to the exit"},
        {.name = "shell ends with an error status", .outcome = {true, 1}},
        {.name = "shell cannot be started",
         .outcome = {false, 127},
         .errorLines = {"The command processor could not be started."}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualOptions options;
        options.commandProcessor = c.comspec;
        options.commandProcessorExists = c.exists;
        options.commandProcessorOutcome = c.outcome;
        options.freeMemoryBytes = c.freeMemory;
        ProgramRunner run(options);
        run.start([&](ProgramContext& ctx) {
            // Set before the loop starts, because the exit reads the flag when Alt-T is pressed.
            ctx.classRecord.changesMade = c.changesMade;
            editLoop(ctx);
        });
        const std::string before = run.screenText();
        const std::uint8_t cursorCell = run.attr(12, 5);
        run.press(alt('T'));
        // A case with both unsaved changes and error lines is taken to fail before the caution, so
        // no answer is pressed for it.
        if (c.changesMade && c.errorLines.empty()) {
            EXPECT_TRUE(run.find("[CAUTION!]")) << run.screenText();
            EXPECT_TRUE(run.find("As a precaution, you should save this file"));
            run.press(c.cautionAnswer);
        }
        if (!c.errorLines.empty()) {
            for (const std::string& line : c.errorLines)
                EXPECT_TRUE(run.find(line)) << line << "\n" << run.screenText();
            EXPECT_FALSE(run.find("CAUTION")) << "no caution after a failed check";
            run.press(ENTER);
        }
        const auto& calls = run.platform().commandProcessorCalls();
        EXPECT_EQ(calls.runs.size(), c.runs ? 1u : 0u);
        if (c.runs) {
            // The pathname must arrive exactly as configured.
            EXPECT_EQ(calls.runs[0], c.comspec);
            expectShellScreen(calls.screen);
        }
        EXPECT_EQ(run.screenText(), before) << "the same Edit screen";
        EXPECT_EQ(run.attr(12, 5), cursorCell);
        // Going out and coming back saves nothing, so unsaved changes must still be marked as
        // unsaved, whichever way the exit ended.
        EXPECT_EQ(run.ctx().classRecord.changesMade, c.changesMade);
        run.press(ESC);
        EXPECT_TRUE(run.ended());
    }
}

}  // namespace
}  // namespace svnx
