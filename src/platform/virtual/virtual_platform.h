// The virtual PC the tests run the program on: an in-memory screen, a scripted key queue,
// a clock that advances instantly when the program waits for time, recorded speaker tones,
// and drives mapped to temporary folders.
//
// The program runs on its own thread (see ProgramRunner in the tests); when it waits for a
// key and none is queued, it blocks until the test types more keys or advances the clock.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/virtual/temporary_folder.h"

namespace svnx {

// Shared state of the virtual PC, guarded by one mutex so that a test thread can type keys
// and read the screen while the program thread waits.
struct VirtualState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Key> keys;
    bool shiftHeld = false;    // the Shift key is down (a test holds it around a key)
    bool reportsShift = true;  // the keyboard tells the Shift state
    std::uint32_t ticks = 0;
    DateTime date{2026, 12, 13, 9, 30, 0, 0};
    bool waitingForKey = false;  // the program is blocked waiting for a key
    std::uint64_t waits = 0;     // number of times the program started waiting for a key
    bool stopping = false;       // the test is ending: the waiting program unwinds
    std::vector<std::pair<int, int>> typematic;  // keyboard repeat settings, in order
};

struct Tone {
    int hertz = 0;
    int ticks = 0;
    bool operator==(const Tone&) const = default;
};

// A printer port of the virtual PC: it takes the stream, or is not ready, or stops taking it
// after a number of bytes, or takes it all and then reports the job as failed.
struct VirtualPrinterPort {
    enum class Behaviour { Takes, NotReady, StopsAfter, FailsAtEnd } behaviour = Behaviour::Takes;
    std::size_t stopAfter = 0;        // for StopsAfter
    PrintForm form = PrintForm::Raw;  // Pdf: the port takes each job as a PDF document
    std::string madeFile{};           // the host file each job becomes, told once it is closed
};

struct VirtualOptions {
    std::string commandTail;
    TerminalSize size{80, 50};
    bool colours = true;
    int baseMemoryKilobytes = 640;
    std::uint64_t freeMemoryBytes = 64ull << 20;
    bool networkConfigured = false;
    bool networkDetected = false;
    bool programFileHidden = false;
    double emptyLoopSeconds = 0.001;
    std::map<char, std::filesystem::path> drives;  // empty: C: in a fresh temporary folder
    DateTime date{2026, 12, 13, 9, 30, 0, 0};
    // Printer ports; a port not named here is not ready.
    std::map<std::string, VirtualPrinterPort> printers{{"LPT1", {}}};
    // The program file's last bytes (the rest is a body of its own); empty: the filler the
    // build appends.
    std::string programFileTail;
    // COM1..COM4 device paths; empty: no device.
    std::array<std::string, 4> serialDevices{};
    // The command processor the environment names, whether it exists, and how it ends.
    std::string commandProcessor = "/bin/sh";
    bool commandProcessorExists = true;
    ShellOutcome commandProcessorOutcome{true, 0};
};

// What the virtual command processor was asked to do.
struct CommandProcessorCalls {
    std::vector<std::string> runs;  // the names run, in order
    ScreenGrid screen;              // the screen the last run started on
};

class VirtualPlatform : public Platform {
  public:
    explicit VirtualPlatform(VirtualOptions options = {});
    ~VirtualPlatform() override;

    VirtualState& state() { return *state_; }
    // Lines printed before the full-screen display (usage text, display check).
    std::vector<std::string> printedLines() const;
    std::vector<Tone> tones() const;
    int bells() const;
    void clearSounds();
    int presents() const;
    // The grid as the display last showed it.
    ScreenGrid shownScreen() const;
    // Every byte sent to a printer port so far, jobs one after the other.
    std::string printed(const std::string& device) const;
    // Print jobs opened on a port, and how many of them were closed.
    int printJobs(const std::string& device) const;
    int closedPrintJobs(const std::string& device) const;
    const std::filesystem::path& driveFolder(char drive) const { return drives_.at(drive); }
    // The program file on the host (a file of its own in a temporary folder).
    const std::filesystem::path& programFilePath() const { return programFilePath_; }
    const CommandProcessorCalls& commandProcessorCalls() const { return *shellCalls_; }
    // Ends the program's wait for good: the program thread unwinds with Interrupted.
    void stop();

  private:
    std::unique_ptr<VirtualState> state_;
    std::map<char, std::filesystem::path> drives_;
    std::unique_ptr<TemporaryFolder> ownFolder_;  // drive C: when no drives were given
    std::unique_ptr<TemporaryFolder> programFolder_;
    std::filesystem::path programFilePath_;
    std::unique_ptr<CommandProcessorCalls> shellCalls_;
};

}  // namespace svnx
