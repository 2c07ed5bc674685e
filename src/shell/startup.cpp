// Start-up sequence and the orderly end of the program.
#include "shell/startup.h"

#include <string>

#include "classfile/data_location_service.h"
#include "classfile/password.h"
#include "classfile/user_directory_screen.h"
#include "logic/text/text_helpers.h"
#include "services/file_services.h"
#include "services/print_channel.h"
#include "services/program_end.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

[[noreturn]] void endAfterKey(ProgramContext& ctx, int status) {
    ctx.platform.keyboard->flush();
    waitKey(ctx);
    throw ProgramExit{status};
}

void printLines(ProgramContext& ctx, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) ctx.platform.console->writeLine(line);
}

void applySwitches(ProgramContext& ctx, const Switches& sw) {
    StartupSettings& s = ctx.settings;
    ctx.monochrome = sw.monochrome;
    s.keepKeyboardRate = sw.keepKeyboardRate;
    s.skipVideoDetection = sw.skipVideoDetection;
    s.skipNetworkDetection = sw.skipNetworkDetection;
    setSound(ctx, !sw.soundOff);
    s.printerTimeout = sw.printerTimeout;
}

constexpr std::string_view SMALL_TERMINAL_WINDOW =
    "In a window: make it larger, or its font smaller, then start SVN Plus again.";
constexpr std::string_view SMALL_TERMINAL_SSH =
    "Over ssh: enlarge the terminal window you connect from; ssh passes its size on.";
constexpr std::string_view SMALL_TERMINAL_TMUX =
    "In tmux or screen, the window and every pane in it must be that large.";

void checkDisplay(ProgramContext& ctx) {
    Console& console = *ctx.platform.console;
    if (!ctx.settings.skipVideoDetection) {
        console.requestSize(SCREEN_COLS, SCREEN_ROWS);
        const TerminalSize size = console.size();
        if (size.cols < SCREEN_COLS || size.rows < SCREEN_ROWS) {
            // What the teacher can do about it comes first, then the display check's own words.
            printLines(ctx,
                       {"",
                        "SVN Plus needs a terminal of at least 80 x 50; this one is " +
                            std::to_string(size.cols) + " x " + std::to_string(size.rows) + ".",
                        SMALL_TERMINAL_WINDOW, SMALL_TERMINAL_SSH, SMALL_TERMINAL_TMUX, "",
                        "VGA display adapter required for SVN Plus."});
            endAfterKey(ctx, 1);
        }
        if (!ctx.monochrome && !console.hasColours()) ctx.monochrome = true;
    }
}

void calibratePrinterTimeout(ProgramContext& ctx, bool digitGiven) {
    Machine& machine = *ctx.platform.machine;
    std::int16_t& timeout = ctx.settings.printerTimeout;
    if (!digitGiven && machine.processor() == ProcessorClass::I80286OrLater) {
        const double elapsed = machine.timeEmptyLoop(40L * 30000L);
        if (elapsed < 0.026)
            timeout = 255;
        else if (elapsed < 0.27)
            timeout = static_cast<std::int16_t>(5.67 / elapsed);
        else
            timeout = 0;
    }
    if (timeout > 0) machine.setPrinterTimeout(timeout);
}

void detectNetwork(ProgramContext& ctx) {
    StartupSettings& s = ctx.settings;
    Machine& machine = *ctx.platform.machine;
    s.networkMode = machine.networkConfigured();
    if (!s.networkMode || s.skipNetworkDetection) return;
    if (machine.networkDetected()) {
        s.networkPresent = true;
        if (machine.shareInstalled()) s.shareMode = 1;
    }
}

void checkMemory(ProgramContext& ctx) {
    Machine& machine = *ctx.platform.machine;
    ctx.settings.printerCount = machine.printerCount();
    if (machine.baseMemoryKilobytes() >= 600) return;
    clearScreen(ctx, colourAttr(ctx, Role::White, Role::Black));
    const std::uint8_t yellow = colourAttr(ctx, Role::Yellow, Role::Black);
    const std::uint8_t red = colourAttr(ctx, Role::LightRed, Role::Black);
    putText(ctx, 1, 1, "        [[[ W A R N I N G ! ]]]", yellow);
    putText(ctx, 3, 1, "There is less than 640K of base memory,", red);
    putText(ctx, 4, 1, "  and SVN Plus may not run correctly.", red);
    putText(ctx, 6, 1, "        CONTINUE AT YOU OWN RISK", yellow);
    waitKey(ctx);
}

}  // namespace

void setColourTable(ProgramContext& ctx, const DateTime& today) {
    ColourTable colours;
    for (int i = 0; i < 16; ++i)
        colours.values[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    if (today.month == 12 && today.day == 25)
        std::swap(colours.values[static_cast<int>(Role::Blue)],
                  colours.values[static_cast<int>(Role::Red)]);
    if (ctx.monochrome) {
        colours.values = MONOCHROME_COLOURS;
        ctx.setup.cursorColour = 7;
    }
    setColours(ctx, colours);
}

void startProgram(ProgramContext& ctx) {
    // The tables and the built-in defaults: the setup record starts with trend period 3 and
    // entry point 2; until a setup is read the cursor colour is red.
    clearClassRecord(ctx.classRecord);
    ctx.setup.cursorColour = 4;

    const Switches sw = parseCommandLine(ctx.platform.machine->commandTail());
    if (sw.showUsage) {
        for (std::string_view line : USAGE_TEXT) ctx.platform.console->writeLine(line);
        endAfterKey(ctx, 2);
    }
    applySwitches(ctx, sw);

    // The display, then the colour table for it.
    checkDisplay(ctx);
    setColourTable(ctx, ctx.platform.clock->now());

    calibratePrinterTimeout(ctx, sw.digitGiven);
    detectNetwork(ctx);
    if (!ctx.settings.keepKeyboardRate) ctx.platform.keyboard->setTypematic(0, 3);
    checkMemory(ctx);
    scanDrives(ctx);

    // The program's own directory, installed at the first start; giving up ends the program.
    if (!enterProgramDirectory(ctx)) endProgram(ctx);

    setLastKey(ctx, 0);
    readStoredPassword(ctx);

    // The alternate printers and the comment bank of the program directory.
    loadAlternatePrinters(ctx);
    setLastKey(ctx, 0);
    loadComments(ctx);

    todayTexts(ctx);
    showTitleScreen(ctx);
    // With nothing to ask before the setup is loaded, the setup file of the program directory
    // is read while the title shows.
    const bool password = passwordSet(ctx);
    if (!password && !ctx.settings.networkMode) readSetupAhead(ctx);
    // Keys typed while the title shows are thrown away. With no password to ask for, the
    // title stays the pause before the screen is cleared as well, in the same wait, and keys
    // typed in that pause are kept for the Main Menu.
    delayDiscardingKeys(ctx, TITLE_TICKS, password ? 0 : NO_PASSWORD_PAUSE_TICKS);
    checkPassword(ctx, PasswordCheckMode::StartUp);

    // The setup of the start directory: the program directory, or in the network
    // configuration the teacher's user directory.
    ctx.data.startDrive = ctx.settings.programDrive;
    ctx.data.startDirectory = ctx.settings.programDirectory;
    if (ctx.settings.networkMode) selectUserDirectory(ctx);
    setLastKey(ctx, 0);
    loadSetup(ctx);
    useDefaultLocation(ctx);
    // Temporary files of a save that was killed, in the data directory; the program directory
    // has been cleared of them already. The class record is still as emptied above.
    if (upperCase(ctx.data.dataDirectory) != upperCase(ctx.settings.programDirectory))
        ctx.platform.files->removeLeftovers(".");
    setLastKey(ctx, 0);
    mainMenu(ctx);
}

}  // namespace svnx
