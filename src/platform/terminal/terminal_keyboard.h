// The keyboard on a terminal: bytes read from the terminal are decoded into BIOS key pairs
// and queued. Waiting shows the display first and sleeps in poll(2) until a key, the
// deadline, a resize (the display is redrawn) or a request to end (Interrupted). Every key
// typed counts, pasted text too; keys that arrive while the terminal is too small to show the
// screen are dropped, as the teacher cannot see what they would do.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/host/host_clock.h"
#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_session.h"

namespace svnx {

class TerminalKeyboard : public Keyboard {
  public:
    TerminalKeyboard(TerminalSession& session, TerminalConsole& console, const HostClock& clock);

    std::optional<Key> poll() override;
    std::optional<Key> wait(std::optional<std::uint32_t> untilTick) override;
    bool waitTyped(std::uint32_t untilTick) override;
    void flush() override;
    void setTypematic(int delayCode, int rateCode) override;
    bool shiftHeld() const override { return lastShift_; }
    bool reportsShift() const override { return true; }

  private:
    struct QueuedKey {
        Key key;
        bool shift = false;
    };

    void readInput();
    bool waitForKey(std::optional<std::uint32_t> untilTick);
    void readReadyInput();
    void decodePending();
    std::optional<Key> takeKey();
    int millisecondsToResolvePending() const;

    TerminalSession& session_;
    TerminalConsole& console_;
    const HostClock& clock_;
    std::deque<QueuedKey> keys_;
    bool lastShift_ = false;  // Shift was reported with the key taken last
    PasteFilter paste_;
    std::vector<std::uint8_t> pending_;  // bytes read and not yet decoded
    std::vector<long> arrivals_;         // when each pending byte arrived (monotonic ms)
    int typematicDelay_ = 0;
    int typematicRate_ = 0;
};

}  // namespace svnx
