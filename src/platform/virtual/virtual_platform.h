// The virtual PC the tests run the program on: an in-memory screen, a scripted key queue,
// a clock that advances instantly when the program waits for time, recorded speaker tones,
// and drives mapped to temporary folders.
//
// The program runs on its own thread (see ProgramRunner in the tests); when it waits for a
// key and none is queued, it blocks until the test types more keys or advances the clock.
#pragma once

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
    const std::filesystem::path& driveFolder(char drive) const { return drives_.at(drive); }
    // Ends the program's wait for good: the program thread unwinds with Interrupted.
    void stop();

  private:
    std::unique_ptr<VirtualState> state_;
    std::map<char, std::filesystem::path> drives_;
    std::unique_ptr<TemporaryFolder> ownFolder_;  // drive C: when no drives were given
};

}  // namespace svnx
