/*
 * Runs the dialer inside a program on the virtual platform, with one end of a pseudo-terminal as
 * its serial port, and checks both the screen and the bytes sent. Each test sets the port's path
 * in the options, starts the program, then alternates key presses with reads from the other end.
 * The tests follow a full dial, redial and hang-up, the prompt for a number, and three ports on
 * which dialing fails.
 */
#include "util/auto_dialer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "logic/util/auto_dialer.h"
#include "platform/virtual/temporary_folder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

// A pseudo-terminal standing in for the modem: the program opens the device end, the test
// reads what the modem would receive from the other end.
struct Modem {
    int master = -1;
    int device = -1;  // kept open by the test, so that the line never hangs up
    std::string path;
    Modem() {
        char name[64];
        if (openpty(&master, &device, name, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty";
        path = name;
    }
    ~Modem() {
        ::close(master);
        ::close(device);
    }
    // Everything received so far.
    std::string received() {
        // Reading consumes the bytes, so each call returns only what arrived since the call
        // before.
        std::string bytes;
        char buffer[256];
        pollfd p{master, POLLIN, 0};
        // A pause of 100 ms with nothing to read ends the loop, so the read never blocks and an
        // idle line gives an empty string.
        while (::poll(&p, 1, 100) > 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }
};

// Paints a known screen, dials, then writes a marker that can only appear once autoDial has
// returned. The final waitKey keeps the program alive so that the test can still look at the
// screen.
void dialThenWait(ProgramContext& ctx, std::string number) {
    clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
    putText(ctx, 10, 5, "Student screen", colourAttr(ctx, Role::White, Role::Blue));
    autoDial(ctx, number, "Ann Lee");
    putText(ctx, 1, 1, "dialer returned", colourAttr(ctx, Role::White, Role::Blue));
    waitKey(ctx);
}

TEST(AutoDialer, ByteDialogueWithTheModem) {
    Modem modem;
    termios before{};
    // Taken before the program opens the port, to compare with the settings found after hanging
    // up.
    tcgetattr(modem.device, &before);
    VirtualOptions options;
    options.serialDevices[1] = modem.path;  // COM2, the setup's default port
    ProgramRunner run(options);
    run.start([](ProgramContext& ctx) { dialThenWait(ctx, "555-1234"); });

    EXPECT_TRUE(run.find("[Dial A Number]")) << run.screenText();
    EXPECT_TRUE(run.find("Dialing Ann Lee at 555-1234"));
    EXPECT_TRUE(run.find("Wait until phone rings once. Pick up handset. Press any key."));
    EXPECT_TRUE(run.find("[If the modem isn't dialing, instead press R to Retry]"));
    EXPECT_EQ(modem.received(), "ATM1DT555-1234\r");
    run.press(ch('r'));
    // The first command was already drained above, so this match means exactly one more dial.
    EXPECT_EQ(modem.received(), "ATM1DT555-1234\r") << "R dials again";
    // Drops the sounds made so far, so that the tones compared below come from the hang-up key
    // alone.
    run.platform().clearSounds();
    run.press(ch('x'));
    EXPECT_EQ(modem.received(), "+++ATH\r");
    EXPECT_EQ(run.platform().tones(), (std::vector<Tone>{{6000, 2}}));
    EXPECT_TRUE(run.find("dialer returned"));
    EXPECT_FALSE(run.find("Dial A Number")) << "every box is gone";
    EXPECT_FALSE(run.find("CLICK"));

    termios after{};
    tcgetattr(modem.device, &after);
    EXPECT_EQ(after.c_cflag, before.c_cflag) << "the port's settings are put back";
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
}

TEST(AutoDialer, PromptForANumber) {
    Modem modem;
    VirtualOptions options;
    options.serialDevices[1] = modem.path;
    ProgramRunner run(options);
    run.start([](ProgramContext& ctx) {
        dialThenWait(ctx, std::string(ASK_FOR_NUMBER));
        // The first call is left with Esc and the second one dials, which also shows that a
        // cancelled prompt can be opened again.
        dialThenWait(ctx, std::string(ASK_FOR_NUMBER));
    });
    EXPECT_TRUE(run.find("[Auto-Dialer]")) << run.screenText();
    EXPECT_TRUE(run.find("Enter a phone number:"));
    EXPECT_EQ(run.cursorRow(), 25);
    EXPECT_EQ(run.cursorCol(), 44);
    // The field needs some text here: Esc on a field with typed digits restarts it, while the next
    // Esc, on the empty field, leaves.
    run.type("12");
    run.press(ESC);  // starts the field again
    EXPECT_TRUE(run.find("Auto-Dialer"));
    run.press(ESC);  // leaves
    EXPECT_TRUE(run.find("dialer returned"));
    EXPECT_FALSE(run.find("Auto-Dialer"));
    EXPECT_EQ(modem.received(), "");

    run.press(ENTER);  // the second call
    run.type("5551234");
    run.press(ENTER);
    // The name given to autoDial does not show for a typed number: the digits follow "Dialing"
    // directly.
    EXPECT_TRUE(run.find("Dialing 5551234")) << run.screenText();
    EXPECT_EQ(modem.received(), "ATM1DT5551234\r");
    run.press(ENTER);
    EXPECT_EQ(modem.received(), "+++ATH\r");
}

TEST(AutoDialer, PortFailuresGiveTheDialerMessage) {
    TemporaryFolder folder("svnx-serial");
    const std::string plainFile = (folder.path() / "notatty").string();
    std::ofstream(plainFile) << "x";
    Modem full;
    // A modem that takes nothing: its queue is full before the dialer starts.
    const int writer = ::open(full.path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY);
    // Terminal settings belong to the device, not to one descriptor, so raw mode set here also
    // holds for later opens of the same path.
    termios raw{};
    tcgetattr(writer, &raw);
    cfmakeraw(&raw);
    tcsetattr(writer, TCSANOW, &raw);
    // The kernel moves written bytes on behind the writer's back: fill until a pause frees
    // no more room.
    for (int quiet = 0; quiet < 3;) {
        // Blocks of 16 bytes fill the queue quickly, then single bytes take up any room too small
        // for a block.
        bool wrote = false;
        while (::write(writer, "xxxxxxxxxxxxxxxx", 16) > 0) wrote = true;
        while (::write(writer, "x", 1) > 0) wrote = true;
        // Three passes in a row must write nothing. One accepted byte sets the count back to 0,
        // even after two quiet passes.
        quiet = wrote ? 0 : quiet + 1;
        ::usleep(20000);
    }

    struct Case {
        const char* name;
        std::string device;
    };
    // The three ports fail at different stages: the path does not exist, the path is a regular
    // file rather than a terminal, and the terminal's queue has no room for the command. All must
    // end in the same message.
    const Case cases[] = {{"missing device", "/nonexistent/ttyS9"},
                          {"not a terminal", plainFile},
                          {"modem never takes the command", full.path}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualOptions options;
        // The array counts from 0 and comPort from 1, so index 3 is the port chosen by comPort = 4
        // below.
        options.serialDevices[3] = c.device;
        ProgramRunner run(options);
        const auto started = std::chrono::steady_clock::now();
        run.start([](ProgramContext& ctx) {
            // The setup is reached through the context, so it is changed inside the program and
            // before dialing. Both values come back in the message's "COM port = 4, PULSE
            // dialing".
            ctx.setup.comPort = 4;
            ctx.setup.dialMode = 'P';
            dialThenWait(ctx, "555-1234");
        });
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_LT(took, std::chrono::milliseconds(2500)) << "one second at most per write";
        EXPECT_TRUE(run.find("This attempt to dial was unsuccessful.")) << run.screenText();
        EXPECT_TRUE(run.find("Check comm port and tone/pulse settings."));
        EXPECT_TRUE(run.find("[Current settings: COM port = 4, PULSE dialing]"));
        EXPECT_FALSE(run.find("Dial A Number")) << "the dialling box is gone";
        run.press(ENTER);
        EXPECT_TRUE(run.find("dialer returned"));
        EXPECT_FALSE(run.find("CLICK"));
    }
    ::close(writer);
}

}  // namespace
}  // namespace svnx
