// Keyboard: the BIOS key queue.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys.h"

namespace svnx {

// Thrown out of a wait when the process is told to end from outside (SIGTERM, SIGHUP,
// SIGINT); the program unwinds and the terminal is restored.
struct Interrupted {
    int signal = 0;
};

class Keyboard {
  public:
    virtual ~Keyboard() = default;

    // The next key if one is waiting; never blocks.
    virtual std::optional<Key> poll() = 0;
    // Blocks until a key arrives or, when a deadline is given, until the tick count reaches
    // it (then returns no key). Uses no CPU while waiting.
    virtual std::optional<Key> wait(std::optional<std::uint32_t> untilTick) = 0;
    // Blocks until a key has been typed, which is left waiting to be taken, or until the tick
    // count reaches untilTick: true when a key waits. Uses no CPU while waiting.
    virtual bool waitTyped(std::uint32_t untilTick) = 0;
    // Discards every pending key.
    virtual void flush() = 0;
    // The keyboard repeat (typematic) setting; kept for the record, it changes nothing.
    virtual void setTypematic(int delayCode, int rateCode) = 0;
    // Whether Shift was held with the key taken last (Shift with a cursor key gives the plain
    // key; this is how Shift-Up and Shift-Down are told apart from Up and Down).
    virtual bool shiftHeld() const { return false; }
    // Whether the keyboard reports the Shift state at all.
    virtual bool reportsShift() const { return false; }
};

}  // namespace svnx
