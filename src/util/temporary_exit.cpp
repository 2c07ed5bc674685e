/*
 * Hands the screen to the system's command processor and rebuilds it on return. The route from the
 * Edit screens runs the checks, asks about unsaved changes, saves the visible page, runs the shell
 * and restores the page. That save is needed because the exit itself redraws just the frame and
 * clock, not the contents. The exit does not repeat the checks, so a caller must have passed them
 * first.
 */
#include "util/temporary_exit.h"

#include <string>

#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::int32_t SHELL_MEMORY = 50000;
constexpr char TRIANGLE = '\x10';

// Trailing blanks are cut, so a name made up of blanks becomes empty and checkShell reports it as
// not specified.
std::string commandProcessorName(ProgramContext& ctx) {
    std::string name = ctx.platform.commandProcessor->name();
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

}  // namespace

// The tests run in a fixed order and stop at the first failure, so one error box appears at most.
// The name comes first because the last test looks it up.
bool checkShell(ProgramContext& ctx) {
    const std::string name = commandProcessorName(ctx);
    if (name.empty()) {
        errorBox(ctx, {"You must specify a command processor pathname",
                       "using the COMSPEC variable in your AUTOEXEC file,",
                       "e.g.  COMSPEC=C:\\DOS\\COMMAND.COM"});
        return false;
    }
    if (requireMemory(ctx, SHELL_MEMORY) == -2) {
        errorBox(ctx, {"Not enough free memory left to shell."});
        return false;
    }
    if (!ctx.platform.commandProcessor->exists(name)) {
        errorBox(ctx, {"Cannot locate a command processor", "and therefore cannot shell to DOS."});
        return false;
    }
    return true;
}

// Returns the key without judging it. The caller goes on for Enter alone, so any other key
// cancels, not just Esc.
Key shellCaution(ProgramContext& ctx) {
    setMessage(ctx,
               {"As a precaution, you should save this file", "before a temporary exit to DOS.",
                "Press Esc to cancel, or Enter to continue."});
    messageBox(ctx, Role::Yellow, Role::Black, BoxMode::Centred, true, 0, 0, 0, 0, "CAUTION!");
    BoxOnScreen box(ctx);
    const Key key = readKey(ctx, false);
    click(ctx);
    box.close();
    setColour(ctx, Role::White, Role::Blue);
    return key;
}

void temporaryExit(ProgramContext& ctx) {
    // Read before the screen is handed over, since the shell may change the cursor.
    const bool cursorWasVisible = ctx.platform.console->screen().cursorVisible;
    const std::string first =
        std::string(1, TRIANGLE) + " From here, you can use the usual DOS commands to copy files,";
    const std::string second = "format disks, get a directory listing, etc.";
    const std::string fourth =
        std::string(1, TRIANGLE) + " Type EXIT at the DOS prompt to re-enter Scorvane Plus.";
    clearScreen(ctx, colourAttr(ctx, Role::White, Role::Black));
    const std::uint8_t yellow = colourAttr(ctx, Role::Yellow, Role::Black);
    putText(ctx, 1, 8, first, yellow);
    putText(ctx, 2, 10, second, yellow);
    putText(ctx, 4, 8, fourth, yellow);
    locate(ctx, 5, 1);
    // The command processor starts on this screen, at the start of row 5.
    const ShellOutcome outcome = ctx.platform.commandProcessor->run(commandProcessorName(ctx));

    // No file of the program stays open between its operations, so none is open here.
    ctx.platform.console->requestSize(SCREEN_COLS, SCREEN_ROWS);
    // The shell leaves its own output behind, so the whole screen is cleared before the frame is
    // drawn.
    clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
    drawScreenFrame(ctx, 3, Role::Cyan);
    showCursor(ctx, cursorWasVisible);
    // Without this, coming back within the same minute would look to the clock as if that minute
    // were already shown, though the screen has been cleared.
    invalidateClock(ctx);
    showClock(ctx);
    setColour(ctx, Role::White, Role::Blue);
    // The keyboard's repeat rate is set again after the shell, unless the settings say to leave it
    // alone.
    if (!ctx.settings.keepKeyboardRate) ctx.platform.keyboard->setTypematic(0, 3);
    // Reported last, so that the redraw above doesn't wipe the error box.
    if (!outcome.started) errorBox(ctx, {"The command processor could not be started."});
}

void temporaryExitFromEdit(ProgramContext& ctx, int editPage) {
    if (!checkShell(ctx)) {
        setLastKey(ctx, 0);
        return;
    }
    // With no unsaved changes the caution box is skipped altogether. The page is saved after that
    // box has closed, so the box isn't part of what is put back.
    if (ctx.classRecord.changesMade && shellCaution(ctx).ascii != ascii::Enter) return;
    saveScreen(ctx, editPage);
    temporaryExit(ctx);
    restoreScreen(ctx, editPage);
}

}  // namespace svnx
