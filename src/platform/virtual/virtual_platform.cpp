/*
 * Builds an in-memory PC around one VirtualState, whose mutex and condition variable let a second
 * thread drive the program. The console, keyboard, clock, speaker and printers refer to that state
 * and lock its mutex even for records of their own. Time is just a tick count, which a clock wait
 * moves forward at once. The platform's constructor wires the parts together, and its query
 * methods cast the interface pointers back to the concrete classes to read what was recorded.
 * stop() sets a flag that makes clock waits, and key waits with an empty queue, throw Interrupted.
 */
#include "platform/virtual/virtual_platform.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "platform/host/drive_files.h"
#include "platform/host/host_program_file.h"
#include "platform/host/host_serial_port.h"
#include "platform/virtual/temporary_folder.h"

namespace svnx {
namespace {

class VirtualConsole : public Console {
  public:
    VirtualConsole(VirtualState& s, TerminalSize size, bool colours)
        : state_(s), size_(size), colours_(colours) {}

    // Like a terminal, a frame brings the display up to date only when the grid was taken
    // for drawing since the last one.
    void present() override {
        std::lock_guard lock(state_.mutex);
        // Calls are counted even when the grid is unchanged; shown_ then keeps the earlier copy.
        ++presents_;
        if (takeChanged()) shown_ = std::as_const(*this).screen();
    }
    // Ignored: the size stays as the options gave it.
    void requestSize(int, int) override {}
    TerminalSize size() const override { return size_; }
    bool hasColours() const override { return colours_; }
    void writeLine(std::string_view text) override {
        std::lock_guard lock(state_.mutex);
        lines_.emplace_back(text);
    }

    // Returns a copy made under the lock, so the caller can go through it while the program thread
    // adds more lines.
    std::vector<std::string> lines() const {
        std::lock_guard lock(state_.mutex);
        return lines_;
    }
    int presents() const {
        std::lock_guard lock(state_.mutex);
        return presents_;
    }
    ScreenGrid shown() const {
        std::lock_guard lock(state_.mutex);
        return shown_;
    }

  private:
    VirtualState& state_;
    TerminalSize size_;
    bool colours_;
    std::vector<std::string> lines_;
    int presents_ = 0;
    ScreenGrid shown_;
};

class VirtualKeyboard : public Keyboard {
  public:
    explicit VirtualKeyboard(VirtualState& s) : state_(s) {}

    std::optional<Key> poll() override {
        std::lock_guard lock(state_.mutex);
        return popLocked();
    }

    // Takes a queued key at once, and otherwise blocks until a key, stop() or the deadline; an
    // empty result means that the deadline tick was reached. Unlike waitTyped, it leaves the clock
    // alone, so another thread has to change the state and notify `changed`.
    std::optional<Key> wait(std::optional<std::uint32_t> untilTick) override {
        std::unique_lock lock(state_.mutex);
        if (auto key = popLocked()) return key;
        state_.waitingForKey = true;
        ++state_.waits;
        // Wakes a thread watching waitingForKey or waits. The mutex is released only inside the
        // wait below, so that thread sees both already updated.
        state_.changed.notify_all();
        // The condition is tested again after each wake-up, since `changed` is also notified for
        // other reasons and may wake without cause.
        state_.changed.wait(lock, [&] {
            return !state_.keys.empty() || state_.stopping ||
                   (untilTick && state_.ticks >= *untilTick);
        });
        state_.waitingForKey = false;
        // Keys queued before the stop are still handed out; the exception comes once the queue is
        // empty.
        if (state_.stopping && state_.keys.empty()) throw Interrupted{0};
        return popLocked();
    }

    // A key typed already is found; otherwise time passes at once, as for the clock's wait.
    bool waitTyped(std::uint32_t untilTick) override {
        std::lock_guard lock(state_.mutex);
        if (!state_.keys.empty()) return true;
        if (state_.stopping) throw Interrupted{0};
        // The signed difference keeps the order right when the count wraps: from 0xFFFFFFF0 to
        // 0x10 it is 32, so the clock advances. From 150 to 100 it is -50, and the clock stays.
        if (static_cast<std::int32_t>(untilTick - state_.ticks) > 0) state_.ticks = untilTick;
        return false;
    }

    void flush() override {
        std::lock_guard lock(state_.mutex);
        state_.keys.clear();
    }
    void setTypematic(int delayCode, int rateCode) override {
        std::lock_guard lock(state_.mutex);
        state_.typematic.emplace_back(delayCode, rateCode);
    }
    bool shiftHeld() const override {
        std::lock_guard lock(state_.mutex);
        return state_.shiftHeld;
    }
    bool reportsShift() const override {
        std::lock_guard lock(state_.mutex);
        return state_.reportsShift;
    }

  private:
    // The caller must hold state_.mutex. It is not recursive, so locking it again here would be an
    // error.
    std::optional<Key> popLocked() {
        if (state_.keys.empty()) return std::nullopt;
        Key k = state_.keys.front();
        state_.keys.pop_front();
        return k;
    }
    VirtualState& state_;
};

class VirtualClock : public Clock {
  public:
    explicit VirtualClock(VirtualState& s) : state_(s) {}
    std::uint32_t ticks() const override {
        std::lock_guard lock(state_.mutex);
        return state_.ticks;
    }
    DateTime now() const override {
        std::lock_guard lock(state_.mutex);
        return state_.date;
    }
    // Time passes at once: the program never really waits on the virtual PC.
    void waitUntil(std::uint32_t tick) override {
        std::lock_guard lock(state_.mutex);
        // Tested before time moves, so that a loop which waits only for the clock ends after
        // stop() too.
        if (state_.stopping) throw Interrupted{0};
        if (static_cast<std::int32_t>(tick - state_.ticks) > 0) state_.ticks = tick;
    }

  private:
    VirtualState& state_;
};

class VirtualSpeaker : public Speaker {
  public:
    explicit VirtualSpeaker(VirtualState& s) : state_(s) {}
    // Returns at once and does not move the clock: the length is recorded, not played.
    void tone(int hertz, int ticks) override {
        std::lock_guard lock(state_.mutex);
        tones_.push_back({hertz, ticks});
    }
    void bell() override {
        std::lock_guard lock(state_.mutex);
        ++bells_;
    }
    std::vector<Tone> tones() const {
        std::lock_guard lock(state_.mutex);
        return tones_;
    }
    int bells() const {
        std::lock_guard lock(state_.mutex);
        return bells_;
    }
    void clear() {
        std::lock_guard lock(state_.mutex);
        tones_.clear();
        bells_ = 0;
    }

  private:
    VirtualState& state_;
    std::vector<Tone> tones_;
    int bells_ = 0;
};

// Has no VirtualState and takes no lock: the answers are fixed or come from a copy of the options,
// and only the printer timeout can change after construction.
class VirtualMachine : public Machine {
  public:
    explicit VirtualMachine(const VirtualOptions& o) : options_(o) {}
    std::string commandTail() const override { return options_.commandTail; }
    int baseMemoryKilobytes() const override { return options_.baseMemoryKilobytes; }
    std::uint64_t freeMemoryBytes() const override { return options_.freeMemoryBytes; }
    int printerCount() const override { return 1; }
    ProcessorClass processor() const override { return ProcessorClass::I80286OrLater; }
    std::string programPath() const override { return "C:\\SVNX\\SVNX.EXE"; }
    bool networkConfigured() const override { return options_.networkConfigured; }
    bool networkDetected() const override { return options_.networkDetected; }
    bool shareInstalled() const override { return true; }
    bool programFileHidden() const override { return options_.programFileHidden; }
    void setPrinterTimeout(int value) override { printerTimeout_ = value; }
    int printerTimeout() const override { return printerTimeout_; }
    // The loop count is ignored, so the result does not depend on the host's speed.
    double timeEmptyLoop(long) override { return options_.emptyLoopSeconds; }

  private:
    VirtualOptions options_;
    int printerTimeout_ = 20;
};

// Totals for one device, which outlast its streams. Each stream counts once in `jobs` when opened
// and once in `closed`, so the difference is the number still open.
struct PrinterRecord {
    std::string bytes;
    int jobs = 0;
    int closed = 0;
};

// One print job. Jobs on the same device append to the same record, while written_ and closed_
// belong to this job alone.
class VirtualPrintStream : public PrintStream {
  public:
    VirtualPrintStream(VirtualState& s, PrinterRecord& record, VirtualPrinterPort port)
        : state_(s), record_(record), port_(port) {}
    // A job dropped without close() still counts as closed, but its final status is lost.
    ~VirtualPrintStream() override { close(); }

    PrintError write(std::span<const std::uint8_t> bytes) override {
        std::lock_guard lock(state_.mutex);
        if (closed_) return PrintError::WriteFailed;
        std::size_t take = bytes.size();
        // With stopAfter 10 and 8 bytes written, a write of 5 keeps min(5, 10 - 8) = 2 bytes and
        // reports WriteFailed. The inner min keeps the unsigned subtraction from wrapping.
        if (port_.behaviour == VirtualPrinterPort::Behaviour::StopsAfter)
            take = std::min(take, port_.stopAfter - std::min(port_.stopAfter, written_));
        record_.bytes.append(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
        written_ += take;
        return take == bytes.size() ? PrintError::None : PrintError::WriteFailed;
    }
    PrintError close() override {
        std::lock_guard lock(state_.mutex);
        // Only the first close counts and can report a failure; the destructor's later call
        // changes nothing.
        if (closed_) return PrintError::None;
        closed_ = true;
        ++record_.closed;
        return port_.behaviour == VirtualPrinterPort::Behaviour::FailsAtEnd ? PrintError::Failed
                                                                            : PrintError::None;
    }
    std::string madeFile() const override {
        std::lock_guard lock(state_.mutex);
        return closed_ ? port_.madeFile : std::string();
    }

  private:
    VirtualState& state_;
    PrinterRecord& record_;
    VirtualPrinterPort port_;
    std::size_t written_ = 0;
    bool closed_ = false;
};

class VirtualPrinters : public Printers {
  public:
    VirtualPrinters(VirtualState& s, std::map<std::string, VirtualPrinterPort> ports)
        : state_(s), ports_(std::move(ports)) {}

    // An unnamed port is treated like one that is NotReady: no stream, and no job counted.
    PrintOpen open(std::string_view device) override {
        std::lock_guard lock(state_.mutex);
        const auto it = ports_.find(std::string(device));
        if (it == ports_.end() || it->second.behaviour == VirtualPrinterPort::Behaviour::NotReady)
            return {nullptr, PrintError::NotReady};
        // Made on the device's first job. Map elements stay in place when others are added, so the
        // stream can keep this reference.
        PrinterRecord& record = records_[it->first];
        ++record.jobs;
        return {std::make_unique<VirtualPrintStream>(state_, record, it->second), PrintError::None,
                it->second.form};
    }

    // Looks up without inserting, so a device that never had a job reads as empty text and zero
    // counts.
    PrinterRecord record(const std::string& device) const {
        std::lock_guard lock(state_.mutex);
        const auto it = records_.find(device);
        return it == records_.end() ? PrinterRecord{} : it->second;
    }

  private:
    VirtualState& state_;
    std::map<std::string, VirtualPrinterPort> ports_;
    std::map<std::string, PrinterRecord> records_;
};
// Records each run of the command processor; the test says how it ends.
class VirtualCommandProcessor : public CommandProcessor {
  public:
    VirtualCommandProcessor(const VirtualOptions& o, const Console& console,
                            CommandProcessorCalls& calls)
        : name_(o.commandProcessor),
          exists_(o.commandProcessorExists),
          outcome_(o.commandProcessorOutcome),
          console_(console),
          calls_(calls) {}
    std::string name() const override { return name_; }
    bool exists(const std::string&) const override { return exists_; }
    // Starts no process: it notes the name and returns the outcome set in the options.
    ShellOutcome run(const std::string& name) override {
        calls_.runs.push_back(name);
        // Taken from the console's current grid, whether or not present() has shown it; each run
        // replaces the last copy.
        calls_.screen = console_.screen();
        return outcome_;
    }

  private:
    std::string name_;
    bool exists_;
    ShellOutcome outcome_;
    const Console& console_;
    CommandProcessorCalls& calls_;
};

// A program file: a body of its own followed by the given tail.
void writeProgramFile(const std::filesystem::path& path, std::string tail) {
    // An empty tail becomes ten times "^^^+++", 60 bytes.
    if (tail.empty())
        for (int i = 0; i < 10; ++i) tail += "^^^+++";
    std::ofstream out(path, std::ios::binary);
    // The literal is split because a \x escape takes in every hex digit that follows, and the E of
    // "ELF" is one.
    out << "\x7f"
        << "ELF virtual program body\n"
        << tail;
    std::filesystem::permissions(path, std::filesystem::perms(0755));
}

}  // namespace

// The order matters: the state comes before the parts that refer to it, the drives before
// DriveFiles, and the console and shellCalls_ before the command processor that keeps references
// to both.
VirtualPlatform::VirtualPlatform(VirtualOptions options)
    : state_(std::make_unique<VirtualState>()), drives_(options.drives) {
    state_->date = options.date;
    if (drives_.empty()) {
        ownFolder_ = std::make_unique<TemporaryFolder>();
        drives_['C'] = ownFolder_->path();
    }
    console = std::make_unique<VirtualConsole>(*state_, options.size, options.colours);
    keyboard = std::make_unique<VirtualKeyboard>(*state_);
    clock = std::make_unique<VirtualClock>(*state_);
    speaker = std::make_unique<VirtualSpeaker>(*state_);
    // The map is sorted, so begin() is the lowest drive letter, 'A' when A and C are given. The
    // fallback above ensures that there is one.
    files = std::make_unique<DriveFiles>(drives_, drives_.begin()->first);
    machine = std::make_unique<VirtualMachine>(options);
    printers = std::make_unique<VirtualPrinters>(*state_, options.printers);
    programFolder_ = std::make_unique<TemporaryFolder>("svnx-program");
    programFilePath_ = programFolder_->path() / "svnx";
    writeProgramFile(programFilePath_, options.programFileTail);
    programFile = std::make_unique<HostProgramFile>(programFilePath_);
    serialPorts = std::make_unique<HostSerialPorts>(options.serialDevices);
    shellCalls_ = std::make_unique<CommandProcessorCalls>();
    commandProcessor = std::make_unique<VirtualCommandProcessor>(options, *console, *shellCalls_);
}

// Members of this class are destroyed before those of the base, so without the reset `files` would
// outlive ownFolder_.
VirtualPlatform::~VirtualPlatform() {
    files.reset();  // the drive's folder goes after the files that use it
}

// The casts here and below are unchecked: they rely on the constructor having put exactly these
// classes behind the interface pointers.
std::vector<std::string> VirtualPlatform::printedLines() const {
    return static_cast<const VirtualConsole&>(*console).lines();
}
std::vector<Tone> VirtualPlatform::tones() const {
    return static_cast<const VirtualSpeaker&>(*speaker).tones();
}
int VirtualPlatform::bells() const {
    return static_cast<const VirtualSpeaker&>(*speaker).bells();
}
void VirtualPlatform::clearSounds() {
    static_cast<VirtualSpeaker&>(*speaker).clear();
}
ScreenGrid VirtualPlatform::shownScreen() const {
    return static_cast<const VirtualConsole&>(*console).shown();
}

int VirtualPlatform::presents() const {
    return static_cast<const VirtualConsole&>(*console).presents();
}

std::string VirtualPlatform::printed(const std::string& device) const {
    return static_cast<const VirtualPrinters&>(*printers).record(device).bytes;
}
int VirtualPlatform::printJobs(const std::string& device) const {
    return static_cast<const VirtualPrinters&>(*printers).record(device).jobs;
}
int VirtualPlatform::closedPrintJobs(const std::string& device) const {
    return static_cast<const VirtualPrinters&>(*printers).record(device).closed;
}

// The flag is set under the mutex so that a thread in wait() cannot miss it between testing its
// condition and going to sleep. Nothing here clears it, so later waits end as well.
void VirtualPlatform::stop() {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->changed.notify_all();
}

}  // namespace svnx
