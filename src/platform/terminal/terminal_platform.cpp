/*
 * Builds the platform in steps that depend on one another. The configuration and the folder of
 * drive C: are settled first, then the terminal is probed, then the session is opened, and only
 * then are the facilities made, several of which keep references to the session or to each other.
 * A failed step returns at once with an error text and no platform. The same references fix the
 * order of destruction.
 */
#include "platform/terminal/terminal_platform.h"

#include <unistd.h>

#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/host/drive_files.h"
#include "platform/host/host_machine.h"
#include "platform/host/host_printers.h"
#include "platform/host/host_program_file.h"
#include "platform/host/host_serial_port.h"
#include "platform/terminal/terminal_clock.h"
#include "platform/terminal/terminal_command_processor.h"
#include "platform/terminal/terminal_config.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_speaker.h"

extern char** environ;

namespace svnx {
namespace {

// Drive letters of the PC's floppy drives, reported as removable when they are mapped.
constexpr const char* FLOPPY_DRIVES = "AB";

class TerminalPlatform : public Platform {
  public:
    // Takes sole ownership, so the session lives exactly as long as the platform, unless the
    // destructor's body ends it first.
    explicit TerminalPlatform(std::unique_ptr<TerminalSession> session)
        : session_(std::move(session)) {}

    // The facilities go before the session: the console leaves the full-screen display,
    // then the session restores the terminal's modes.
    ~TerminalPlatform() override {
        // The resets are written out because these members belong to the base class, which is
        // destroyed after session_. Left to the language, the session would go first, while the
        // keyboard, the speaker and others still referred to it. The keyboard goes before the
        // clock and the console for the same reason.
        commandProcessor.reset();
        keyboard.reset();
        clock.reset();
        speaker.reset();
        machine.reset();
        printers.reset();
        files.reset();
        console.reset();
        session_.reset();
    }

    TerminalSession& session() { return *session_; }

  private:
    std::unique_ptr<TerminalSession> session_;
};

// Copies the environment as it stands now, one "NAME=value" text for each entry; a null environ
// gives an empty list.
std::vector<std::string> processEnvironment() {
    std::vector<std::string> entries;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) entries.emplace_back(*e);
    return entries;
}

// Joins the arguments after the program's name with single spaces: "prog /a b" gives "/a b", and
// no arguments give an empty text. An argument that holds a space can no longer be told from two
// arguments.
std::string commandTail(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return tail;
}

}  // namespace

TerminalPlatformResult makeTerminalPlatform(int argc, char** argv) {
    TerminalPlatformResult result;
    std::error_code ec;
    // The overload with an error code does not throw, so a working directory that has been deleted
    // leads to the root folder instead of ending the start.
    std::filesystem::path workingDirectory = std::filesystem::current_path(ec);
    if (ec) workingDirectory = "/";
    TerminalConfigResult read = readTerminalConfig(processEnvironment(), workingDirectory);
    if (!read.error.empty()) {
        result.error = read.error;
        return result;
    }
    TerminalConfig& config = read.config;
    // at() throws when there is no such drive, so a configuration read without error must map C.
    if (std::string error = prepareHomeFolder(config.drives.at('C')); !error.empty()) {
        result.error = error;
        return result;
    }

    std::optional<TerminalCapabilities> caps = probeTerminal(config.noColour, result.error);
    if (!caps) return result;
    // Opening the session changes the terminal's modes and installs signal handlers. It is the
    // last step that reports an error by returning, so no earlier return has any of that to undo.
    std::unique_ptr<TerminalSession> session = TerminalSession::open(result.error);
    if (!session) return result;

    auto platform = std::make_unique<TerminalPlatform>(std::move(session));
    TerminalSession& tty = platform->session();
    // The console and the clock stay in local variables under their own types while the others are
    // built on them. Moving the pointers into the platform later does not move the objects, so the
    // references remain valid.
    auto console = std::make_unique<TerminalConsole>(tty, std::move(*caps));
    auto clock = std::make_unique<TerminalClock>(tty, *console);
    platform->keyboard = std::make_unique<TerminalKeyboard>(tty, *console, *clock);
    platform->commandProcessor = std::make_unique<TerminalCommandProcessor>(tty, *console);
    platform->speaker = std::make_unique<TerminalSpeaker>(tty);
    platform->clock = std::move(clock);
    platform->console = std::move(console);

    std::string removable;
    for (const char* d = FLOPPY_DRIVES; *d != '\0'; ++d)
        if (config.drives.contains(*d)) removable += *d;
    auto files = std::make_unique<DriveFiles>(config.drives, 'C', removable);
    // The network probe below keeps this pointer and uses it when it is called. The destructor
    // resets the machine, which holds the probe, before the files.
    const Files* drives = files.get();
    platform->files = std::move(files);

    HostMachineOptions machine;
    machine.commandTail = commandTail(argc, argv);
    machine.printerCount = config.printerCount;
    machine.networkConfigured = config.networkConfigured;
    machine.programFileHidden = config.newUsersWithheld;
    machine.networkProbe = [drives] {
        for (char d : drives->drives())
            if (drives->isRemote(d)) return true;
        return false;
    };
    platform->machine = std::make_unique<HostMachine>(std::move(machine));
    HostPrinterOptions printers;
    printers.ports = config.printerPorts;
    printers.paper = config.paper;
    platform->printers = std::make_unique<HostPrinters>(std::move(printers));
    platform->programFile = std::make_unique<HostProgramFile>(runningExecutable());
    platform->serialPorts = std::make_unique<HostSerialPorts>(serialDevicePathsFromEnvironment());

    result.platform = std::move(platform);
    return result;
}

}  // namespace svnx
