#include "platform/virtual/virtual_platform.h"

#include "platform/host/drive_files.h"
#include "platform/virtual/temporary_folder.h"

namespace svnx {
namespace {

class VirtualConsole : public Console {
  public:
    VirtualConsole(VirtualState& s, TerminalSize size, bool colours)
        : state_(s), size_(size), colours_(colours) {}

    void present() override {
        std::lock_guard lock(state_.mutex);
        ++presents_;
    }
    void requestSize(int, int) override {}
    TerminalSize size() const override { return size_; }
    bool hasColours() const override { return colours_; }
    void writeLine(std::string_view text) override {
        std::lock_guard lock(state_.mutex);
        lines_.emplace_back(text);
    }

    std::vector<std::string> lines() const {
        std::lock_guard lock(state_.mutex);
        return lines_;
    }
    int presents() const {
        std::lock_guard lock(state_.mutex);
        return presents_;
    }

  private:
    VirtualState& state_;
    TerminalSize size_;
    bool colours_;
    std::vector<std::string> lines_;
    int presents_ = 0;
};

class VirtualKeyboard : public Keyboard {
  public:
    explicit VirtualKeyboard(VirtualState& s) : state_(s) {}

    std::optional<Key> poll() override {
        std::lock_guard lock(state_.mutex);
        return popLocked();
    }

    std::optional<Key> wait(std::optional<std::uint32_t> untilTick) override {
        std::unique_lock lock(state_.mutex);
        if (auto key = popLocked()) return key;
        state_.waitingForKey = true;
        ++state_.waits;
        state_.changed.notify_all();
        state_.changed.wait(lock, [&] {
            return !state_.keys.empty() || state_.stopping ||
                   (untilTick && state_.ticks >= *untilTick);
        });
        state_.waitingForKey = false;
        if (state_.stopping && state_.keys.empty()) throw Interrupted{0};
        return popLocked();
    }

    void flush() override {
        std::lock_guard lock(state_.mutex);
        state_.keys.clear();
    }
    void setTypematic(int delayCode, int rateCode) override {
        std::lock_guard lock(state_.mutex);
        state_.typematic.emplace_back(delayCode, rateCode);
    }

  private:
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
        if (state_.stopping) throw Interrupted{0};
        if (static_cast<std::int32_t>(tick - state_.ticks) > 0) state_.ticks = tick;
    }

  private:
    VirtualState& state_;
};

class VirtualSpeaker : public Speaker {
  public:
    explicit VirtualSpeaker(VirtualState& s) : state_(s) {}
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
    double timeEmptyLoop(long) override { return options_.emptyLoopSeconds; }

  private:
    VirtualOptions options_;
    int printerTimeout_ = 20;
};

}  // namespace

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
    files = std::make_unique<DriveFiles>(drives_, drives_.begin()->first);
    machine = std::make_unique<VirtualMachine>(options);
}

VirtualPlatform::~VirtualPlatform() {
    files.reset();  // the drive's folder goes after the files that use it
}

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
int VirtualPlatform::presents() const {
    return static_cast<const VirtualConsole&>(*console).presents();
}

void VirtualPlatform::stop() {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->changed.notify_all();
}

}  // namespace svnx
