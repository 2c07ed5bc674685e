/*
 * Follows a start of the program from the command line to the Main Menu and out again. The first
 * tests call the command line parsers directly; the others set up a virtual machine through
 * VirtualOptions (date, screen size, memory, network, drives), start the program on it and compare
 * the screen, the context and the files left on the drive. Options must be filled in before the
 * ProgramRunner is made from them. Most of the tables hold one start per row, with a fresh runner
 * each time. The install of the program directory is tested when it succeeds, fails half way, runs
 * twice at once and finds a directory already there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <csignal>

#include "platform/virtual/temporary_folder.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "support/in_child.h"
#include "support/program_runner.h"
#include "support/typed_at_ticks.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

// A program that has ended does not count, whatever its screen still shows.
bool atMainMenu(ProgramRunner& run) {
    return !run.ended() && run.row(1).find("Main Menu") != std::string::npos;
}

// Esc at the Main Menu asks whether to quit; Y ends the program.
void quit(ProgramRunner& run) {
    run.press(ESC);
    run.press(ch('Y'));
}

TEST(CommandLine, SwitchLettersAnywhere) {
    struct Case {
        const char* tail;
        bool mono, keepRate, skipVideo, skipNetwork, soundOff, usage;
        // The digit times 28: /3 gives 84 and /9 gives 252. /0 gives -1, which keeps it apart from
        // the 0 of a tail without a digit. With two digits the lower one wins, not the first
        // typed, so /7/2 gives 2 * 28 = 56.
        std::int16_t timeout;
    };
    const Case cases[] = {
        {"", false, false, false, false, false, false, 0},
        {"/M", true, false, false, false, false, false, 0},
        {"M", true, false, false, false, false, false, 0},
        {"/b", true, false, false, false, false, false, 0},
        {"warm", true, false, false, false, false, false, 0},  // M inside a word
        {"/K /V /N /S", false, true, true, true, true, false, 0},
        {"/3", false, false, false, false, false, false, 84},
        {"/9", false, false, false, false, false, false, 252},
        {"/0", false, false, false, false, false, false, -1},
        {"/7/2", false, false, false, false, false, false, 56},  // digits tried 0..9
        {"hello", false, false, false, false, false, true, 0},
        {"/x", false, false, false, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        // Letters count in either case and with or without a slash. Usage is asked for only when a
        // tail that is not empty holds no switch at all, as in "hello" and "/x".
        const Switches s = parseCommandLine(c.tail);
        EXPECT_EQ(s.monochrome, c.mono);
        EXPECT_EQ(s.keepKeyboardRate, c.keepRate);
        EXPECT_EQ(s.skipVideoDetection, c.skipVideo);
        EXPECT_EQ(s.skipNetworkDetection, c.skipNetwork);
        EXPECT_EQ(s.soundOff, c.soundOff);
        EXPECT_EQ(s.showUsage, c.usage);
        EXPECT_EQ(s.printerTimeout, c.timeout);
    }
}

// Only a command line of exactly --help or --version is answered without the terminal; any
// other is a command tail, so "--help /M" stays monochrome and "-h" shows the usage text.
TEST(CommandLine, HelpAndVersionOnlyAsTheWholeCommandLine) {
    struct Case {
        std::vector<const char*> args;
        InfoRequest request;
    };
    const Case cases[] = {
        {{"svnx", "--help"}, InfoRequest::Help},
        {{"svnx", "--version"}, InfoRequest::Version},
        {{"svnx"}, InfoRequest::None},
        {{"svnx", "--help", "/M"}, InfoRequest::None},
        {{"svnx", "/M", "--version"}, InfoRequest::None},
        {{"svnx", "--HELP"}, InfoRequest::None},
        {{"svnx", "-h"}, InfoRequest::None},
        {{"svnx", "--versions"}, InfoRequest::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // The list has no null pointer after the last argument, as a real argv has, so infoRequest
        // must go by the count.
        EXPECT_EQ(infoRequest(static_cast<int>(c.args.size()), c.args.data()), c.request);
    }
}

TEST(Startup, UnknownTailPrintsUsageWaitsForAKeyAndEnds) {
    VirtualOptions options;
    options.commandTail = "hello";
    ProgramRunner run(options);
    run.startProgram();
    EXPECT_FALSE(run.ended()) << "the usage text waits for a key";
    const auto lines = run.platform().printedLines();
    // ASSERT, because the lines below are read by index up to 6.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Type: SVNX /B or /M to force monochrome display.");
    EXPECT_EQ(lines[2], "           /K to use current keyboard repeat rate.");
    EXPECT_EQ(lines[6], "               (/0 forces SVNX to use current BIOS setting)");
    run.press(ch('x'));
    EXPECT_TRUE(run.ended());
    // Status 2 tells a wrong command line from the 1 of a failed display check and the 0 of a
    // normal end.
    EXPECT_EQ(run.exitStatus(), 2);
}

TEST(Startup, SmallTerminalFailsTheDisplayCheckUnlessSwitchV) {
    VirtualOptions options;
    // Wide enough but only 24 rows high, so the height alone fails the check.
    options.size = {80, 24};
    ProgramRunner run(options);
    run.startProgram();
    // The requirement and how to meet it lead; the display check's own line follows.
    const std::vector<std::string> printed = run.platform().printedLines();
    ASSERT_GE(printed.size(), 3u);
    EXPECT_EQ(printed[1], "SVN Plus needs a terminal of at least 80 x 50; this one is 80 x 24.");
    EXPECT_NE(printed[3].find("ssh"), std::string::npos) << printed[3];
    EXPECT_EQ(printed.back(), "VGA display adapter required for SVN Plus.");
    run.press(ENTER);
    EXPECT_EQ(run.exitStatus(), 1);

    // The same small terminal again in a second runner. Nothing may be printed this time, since
    // the check is skipped and the program goes straight on.
    options.commandTail = "/V";
    ProgramRunner clipped(options);
    clipped.startProgram();
    EXPECT_TRUE(clipped.platform().printedLines().empty());
    EXPECT_TRUE(atMainMenu(clipped)) << "switch V runs clipped";
}

TEST(Startup, ColourTableOnChristmasAndInMonochrome) {
    struct Case {
        const char* name;
        DateTime date;
        bool colours;
        // The tail decides as well as the date and the terminal. /M on 25 December gives the
        // monochrome colours without the swap, and /V on a terminal without colours gives the
        // ordinary ones because nothing is detected.
        const char* tail;
        std::uint8_t blue, red, green;
        int cursorColour;  // the setup's default: black, white on a monochrome display
    };
    const Case cases[] = {
        {"ordinary day", {2026, 12, 24, 9, 0, 0, 0}, true, "", 1, 4, 2, 0},
        {"25 December swaps blue and red", {2026, 12, 25, 9, 0, 0, 0}, true, "", 4, 1, 2, 0},
        {"switch M", {2026, 12, 25, 9, 0, 0, 0}, true, "/M", 0, 7, 7, 7},
        {"terminal without colours", {2026, 5, 1, 9, 0, 0, 0}, false, "", 0, 7, 7, 7},
        {"switch V skips the colour detection", {2026, 5, 1, 9, 0, 0, 0}, false, "/V", 1, 4, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualOptions options;
        options.date = c.date;
        options.colours = c.colours;
        options.commandTail = c.tail;
        ProgramRunner run(options);
        run.startProgram();
        // The table is looked up by role, so the Christmas swap shows as Role::Blue holding 4 and
        // Role::Red holding 1 while green stays 2.
        const ColourTable& t = run.ctx().toolkit.colours;
        EXPECT_EQ(t[Role::Blue], c.blue);
        EXPECT_EQ(t[Role::Red], c.red);
        EXPECT_EQ(t[Role::Green], c.green);
        EXPECT_EQ(run.ctx().setup.cursorColour, c.cursorColour);
    }
}

TEST(Startup, PrinterTimeoutKeyboardRateAndSound) {
    struct Case {
        const char* tail;
        // How long the machine's empty loop takes, from which the timeout is worked out as 5.67 /
        // loopSeconds. 0.1 gives 56.7, cut to 56; 0.001 gives 5670, held at 255, the most a byte
        // can take; 0.5 gives about 11, and the 20 already there stays.
        double loopSeconds;
        int expectedTimeout;  // what ends in the BIOS bytes (20 = left alone)
        // The keyboard rate calls expected over the run, in order. /K expects none at all.
        std::vector<std::pair<int, int>> typematic;
        bool soundOn;
    };
    const Case cases[] = {
        {"", 0.001, 255, {{0, 3}, {1, 12}}, true},
        {"", 0.1, 56, {{0, 3}, {1, 12}}, true},  // 5.67 / 0.1
        {"", 0.5, 20, {{0, 3}, {1, 12}}, true},  // too slow: left alone
        {"/3", 0.001, 84, {{0, 3}, {1, 12}}, true},
        {"/0", 0.001, 20, {{0, 3}, {1, 12}}, true},  // keeps the BIOS setting, no calibration
        {"/K", 0.001, 255, {}, true},
        {"/S", 0.001, 255, {{0, 3}, {1, 12}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tail \"") + c.tail + "\" loop " + std::to_string(c.loopSeconds));
        VirtualOptions options;
        options.commandTail = c.tail;
        options.emptyLoopSeconds = c.loopSeconds;
        ProgramRunner run(options);
        run.startProgram();
        ASSERT_TRUE(atMainMenu(run));
        // The program is ended first, so the values compared are those it leaves behind.
        quit(run);
        EXPECT_EQ(run.platform().machine->printerTimeout(), c.expectedTimeout);
        EXPECT_EQ(run.platform().state().typematic, c.typematic);
        EXPECT_EQ(run.ctx().toolkit.soundOn, c.soundOn);
    }
}

TEST(Startup, NetworkDetectionSetsSharingMode) {
    struct Case {
        const char* name;
        // What the setup says and what the machine answers are set apart. Detected but not
        // configured counts as single user; configured but not detected, or not looked for because
        // of /N, keeps network mode on with present false. Share mode is 1 only where both hold.
        bool configured, detected;
        const char* tail;
        bool mode, present;
        int share;
    };
    const Case cases[] = {
        {"single user", false, true, "", false, false, 0},
        {"network found", true, true, "", true, true, 1},
        {"no network answers", true, false, "", true, false, 0},
        {"switch N skips detection", true, true, "/N", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualOptions options;
        options.networkConfigured = c.configured;
        options.networkDetected = c.detected;
        options.commandTail = c.tail;
        ProgramRunner run(options);
        run.startProgram();
        EXPECT_EQ(run.ctx().settings.networkMode, c.mode);
        EXPECT_EQ(run.ctx().settings.networkPresent, c.present);
        EXPECT_EQ(run.ctx().settings.shareMode, c.share);
    }
}

TEST(Startup, LowMemoryWarnsAndContinues) {
    VirtualOptions options;
    // Below the 640K that the warning asks for.
    options.baseMemoryKilobytes = 512;
    ProgramRunner run(options);
    run.startProgram();
    EXPECT_EQ(run.row(1).substr(0, 31), "        [[[ W A R N I N G ! ]]]");
    // 0x0E is yellow on black and 0x0C below is light red on black. Column 9 is the first bracket,
    // after eight blanks.
    EXPECT_EQ(run.attr(1, 9), 0x0E);
    EXPECT_EQ(run.row(3).substr(0, 39), "There is less than 640K of base memory,");
    EXPECT_EQ(run.attr(3, 1), 0x0C);
    EXPECT_EQ(run.row(6).substr(0, 32), "        CONTINUE AT YOU OWN RISK");
    // The warning only waits for a key; the start then goes on as usual.
    run.press(ENTER);
    EXPECT_TRUE(atMainMenu(run));
}

TEST(Startup, NewProgramDirectoryGetsTheDataFiles) {
    ProgramRunner run;
    run.startProgram();
    ASSERT_TRUE(atMainMenu(run));
    // The host folder that stands for C:\SVNX on the virtual machine.
    const auto folder = run.platform().driveFolder('C') / "SVNX";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(run.ctx().settings.programDirectory, "C:\\SVNX");
    EXPECT_EQ(run.ctx().settings.programFileName, "SVNX.EXE");
    EXPECT_EQ(run.ctx().settings.programDrive, "C:\\");
    for (const char* name : {"COMMENTS.TXT", "CHE-3A1!.SVD"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::exists(folder / name));
    }
    // The temporary name must not be left beside the installed files.
    EXPECT_FALSE(std::filesystem::exists(folder / "^^TEMP^^.$$$"));
}

// Every host name in a folder and below it, sorted.
std::string everythingIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    // Paths are taken relative to the folder, so temporary folders with different names compare
    // equal. The iterator gives no fixed order, hence the sort. Each name is followed by a blank,
    // the last one too, and an empty folder gives an empty string.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        found.push_back(entry.path().lexically_relative(folder).string());
    std::sort(found.begin(), found.end());
    std::string names;
    for (const std::string& name : found) names += name + " ";
    return names;
}

TEST(Startup, AFirstStartThatFailsHalfWayLeavesNothingAndTheNextInstallsAgain) {
    // Declared first so that the folder outlives the runs that use it; both starts below work on
    // the same drive.
    TemporaryFolder drive("svnx-first");
    VirtualOptions options;
    options.drives = {{'C', drive.path()}};
    // The disk takes the comment bank but not the sample class.
    const std::string report = testing::inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // 20000 bytes for each file, as soft and hard limit. It is not a limit on the total, so
        // one file can be written while a larger one fails.
        const rlimit limit{20000, 20000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ProgramRunner run(options);
        run.startProgram();
        // The second pass proves that Enter really tried again and came back to the same message.
        // Esc is pressed only after that, and must end the program.
        for (int attempt = 1; attempt <= 2; ++attempt) {  // Enter tries the install again
            if (!run.find("Cannot find C:\\SVNX") || !run.find("Check disk/drive"))
                return "attempt " + std::to_string(attempt) + ": " + run.screenText();
            run.press(ENTER);
        }
        run.press(ESC);
        if (!run.ended()) return "Esc did not end the program: " + run.screenText();
        return std::string();
    });
    EXPECT_EQ(report, "");
    // Not even the SVNX folder may remain, or the next start would take it for an existing program
    // directory and not install.
    EXPECT_EQ(everythingIn(drive.path()), "") << "nothing half installed";

    // The same drive without the limit: the install now has to succeed from the start.
    ProgramRunner run(options);
    run.startProgram();
    ASSERT_TRUE(atMainMenu(run)) << run.screenText();
    for (const char* name : {"COMMENTS.TXT", "CHE-3A1!.SVD"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::exists(drive.path() / "SVNX" / name));
    }
}

// Two programs started at once on a machine where the program directory does not exist yet
// both reach the Main Menu, over and over for a few seconds.
TEST(Startup, TwoFirstStartsAtOnceBothSucceed) {
    // The time is checked between rounds, so a round that has begun is always finished.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        // A new empty folder for each round, because only the first start on a drive installs.
        TemporaryFolder drive("svnx-twice");
        VirtualOptions options;
        options.drives = {{'C', drive.path()}};
        ProgramRunner first(options), second(options);
        std::thread a([&] { first.startProgram(); }), b([&] { second.startProgram(); });
        // Both threads are joined before anything is checked. The screens are then no longer being
        // written, and a failing ASSERT cannot leave the test with a thread still running, which
        // would end the whole test program.
        a.join();
        b.join();
        ASSERT_TRUE(atMainMenu(first)) << first.screenText();
        ASSERT_TRUE(atMainMenu(second)) << second.screenText();
        // The full list, so a temporary file or second folder left by the start that came later
        // fails too.
        EXPECT_EQ(everythingIn(drive.path()),
                  "SVNX SVNX/CHE-3A1!.SVD SVNX/COMMENTS.TXT SVNX/SET_UPM.SVC ");
        quit(first);
        quit(second);
    }
}

TEST(Startup, ExistingProgramDirectoryIsLeftAsItIs) {
    ProgramRunner run;
    const auto folder = run.platform().driveFolder('C') / "SVNX";
    // Made after the runner but before startProgram, so the start finds the directory in place.
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the six bytes are on the disk
    // before the program starts.
    std::ofstream(folder / "COMMENTS.TXT") << "mine\r\n";
    run.startProgram();
    // The short comment bank of the teacher is reported, and left as it is.
    EXPECT_NE(run.screenText().find("Cannot read COMMENTS.TXT"), std::string::npos)
        << run.screenText();
    // Still the six bytes of "mine\r\n": the bank that cannot be read is not replaced.
    EXPECT_EQ(std::filesystem::file_size(folder / "COMMENTS.TXT"), 6u);
}

// Keys typed while the title shows are thrown away; with no password set, those typed in the
// pause after it reach the Main Menu.
TEST(Startup, KeysTypedInThePauseAfterTheTitleReachTheMainMenu) {
    const struct {
        const char* name;
        std::uint32_t tick;  // from the start
        bool reachesMenu;
    } cases[] = {{"while the title shows", 10, false}, {"in the pause after it", 38, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRunner run;
        // The key has to be planned before the start, because startProgram returns only once the
        // program waits at a menu.
        typeAtTicks(run.platform(), {{c.tick, ch('5')}});
        run.startProgram();
        ASSERT_FALSE(run.ended()) << run.screenText();
        // The 5 opens Change Setup if it gets through. If it was thrown away the program is still
        // at the Main Menu, so exactly one of the two screens is expected.
        EXPECT_EQ(run.row(1).find("Change Setup") != std::string::npos, c.reachesMenu)
            << run.row(1);
        EXPECT_EQ(atMainMenu(run), !c.reachesMenu) << run.row(1);
    }
}

TEST(TitleScreen, BlockLettersAndVersionLine) {
    for (bool network : {false, true}) {
        SCOPED_TRACE(network ? "network" : "single user");
        ProgramRunner run;
        // Runs this function in place of the normal program. waitKey holds the title on the screen
        // while the checks below read it.
        run.start([network](ProgramContext& ctx) {
            ctx.settings.networkMode = network;
            showTitleScreen(ctx);
            waitKey(ctx);
        });
        const std::string version = run.row(29);
        EXPECT_NE(version.find("SVN Plus  Version "), std::string::npos) << version;
        // The word must be there in network mode and missing in single user mode; the comparison
        // covers both.
        EXPECT_EQ(version.find("  Network") != std::string::npos, network);
        // The letters are made of full blocks in yellow on blue.
        int blocks = 0;
        for (int r = 12; r <= 26; ++r)
            for (int c = 1; c <= 80; ++c)
                if (static_cast<unsigned char>(run.text(r, c, 1)[0]) == 0xDB) {
                    ++blocks;
                    EXPECT_EQ(run.attr(r, c), 0x1E);
                }
        // Without this count the loop would also pass on a screen with no letters at all.
        EXPECT_GT(blocks, 100);
    }
}

TEST(Startup, ReachesTheMainMenuAndEndsInOrderOnAClearedWhiteOnBlackScreen) {
    ProgramRunner run;
    run.startProgram();
    ASSERT_TRUE(atMainMenu(run)) << run.screenText();
    EXPECT_EQ(run.ctx().data.dataDirectory, "C:\\SVNX");
    // The setup file already exists after the first start, before anything was changed or saved by
    // hand.
    EXPECT_TRUE(std::filesystem::exists(run.platform().driveFolder('C') / "SVNX" / "SET_UPM.SVC"));
    quit(run);
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(run.exitStatus(), 0);
    // Row 29 held the version line of the title. It must be blank at the end, in 0x07, the
    // ordinary white on black.
    EXPECT_EQ(run.row(29), std::string(80, ' '));
    EXPECT_EQ(run.attr(29, 1), 0x07);
    // The program leaves its own directory as the current one of drive C.
    EXPECT_EQ(run.platform().files->currentDirectory('C').value, "\\SVNX");
}

}  // namespace
}  // namespace svnx
