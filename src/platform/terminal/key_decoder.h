// Turns the bytes a terminal sends into BIOS key pairs. A pure function of the pending
// bytes and of how long the first of them has been waiting: no I/O, no sleeping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/keys.h"

namespace svnx {

// How long a lone Esc waits for a following byte before it counts as the Esc key.
inline constexpr int ESC_TIMEOUT_MS = 25;
// How long an unfinished sequence is waited for, from its first byte. A control string (a
// terminal's report such as a colour answer) that has not ended by then is dropped as far as
// it came; the reader gives up any other sequence byte by byte, so that broken input can
// never hold the keyboard.
inline constexpr int GIVE_UP_MS = 4 * ESC_TIMEOUT_MS;
// The longest control string read whole; a longer one is dropped in pieces of this size.
inline constexpr std::size_t CONTROL_STRING_LIMIT = 4096;

struct KeyDecodeResult {
    enum class Status {
        Complete,  // `length` bytes make one key (or a report with no key: hasKey false)
        NotMine,   // `length` bytes are not a key sequence this decoder knows; skip them
        NeedMore,  // the bytes so far begin a sequence; wait for more (or for the timeout)
    };
    Status status = Status::NeedMore;
    std::size_t length = 0;
    bool hasKey = false;
    Key key{};
    // The terminal reported Shift held with this key. The pair itself does not show it (Shift
    // with an arrow gives the plain arrow, as on the PC); this is the keyboard's shift state.
    bool shift = false;
    // The terminal's marks around pasted text (bracketed paste); they carry no key.
    enum class PasteMark : std::uint8_t { None, Start, End };
    PasteMark paste = PasteMark::None;
};

// pending: bytes received and not yet decoded (not empty).
// waitedMs: milliseconds since the first pending byte arrived; at or past ESC_TIMEOUT_MS an
// incomplete sequence is resolved (a lone Esc is the Esc key, Esc + byte is Alt + key), except
// a control string, which waits for its end until GIVE_UP_MS.
KeyDecodeResult decodeKey(std::span<const std::uint8_t> pending, int waitedMs);

// What the keyboard queues of the decoded keys around pasted text. Inside a paste a line break
// (CR, LF, or CR LF as one) becomes PASTED_LINE_BREAK. When the program empties the keyboard
// in the middle of a paste (a message that stops it), the rest of that paste is dropped up to
// its end mark, however late its bytes arrive.
class PasteFilter {
  public:
    // The key to queue for a decoded result, if any.
    std::optional<Key> take(const KeyDecodeResult& decoded);
    // The keyboard was emptied.
    void flushed();

  private:
    bool inPaste_ = false;
    bool dropping_ = false;
    bool afterCarriageReturn_ = false;
};

}  // namespace svnx
