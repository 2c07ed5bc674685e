/*
 * Turns the bytes a terminal sends into keys for the program. Reading appends bytes to pending_
 * and their arrival times to arrivals_; decodePending() moves what is complete into keys_, and
 * takeKey() hands keys out in order. poll() makes one pass without sleeping, while wait() and
 * waitTyped() share a loop that sleeps until a key or the deadline.
 */
#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_wait.h"

namespace svnx {
namespace {

long monotonicMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(TerminalSession& session, TerminalConsole& console,
                                   const HostClock& clock)
    : session_(session), console_(console), clock_(clock) {}

void TerminalKeyboard::readInput() {
    pollfd fd{session_.inputFd(), POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0) return;
    // Ready without POLLIN means a hang-up or error on the input, so it ends like a SIGHUP.
    if ((fd.revents & POLLIN) == 0) throw Interrupted{SIGHUP};
    readReadyInput();
}

// One read of what the terminal has sent; poll(2) has said that there is something.
void TerminalKeyboard::readReadyInput() {
    std::uint8_t buffer[4096];
    const ssize_t n = ::read(session_.inputFd(), buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw Interrupted{SIGHUP};
    if (n < 0) return;
    const long now = monotonicMilliseconds();
    pending_.insert(pending_.end(), buffer, buffer + n);
    // One time per byte keeps arrivals_ parallel to pending_; decodePending() uses the same offset
    // in both and must erase the same count from each.
    arrivals_.insert(arrivals_.end(), static_cast<std::size_t>(n), now);
}

void TerminalKeyboard::decodePending() {
    const long now = monotonicMilliseconds();
    std::size_t used = 0;
    while (used < pending_.size()) {
        const int waited = static_cast<int>(now - arrivals_[used]);
        const std::span<const std::uint8_t> rest(pending_.data() + used, pending_.size() - used);
        const KeyDecodeResult r = decodeKey(rest, waited);
        std::size_t length = r.length;
        if (r.status == KeyDecodeResult::Status::NeedMore) {
            // An unfinished sequence stays pending until GIVE_UP_MS; then only its first byte is
            // dropped and decoding starts again at the next one.
            if (waited < GIVE_UP_MS) break;
            length = 1;
        } else if (r.status == KeyDecodeResult::Status::Complete) {
            if (const std::optional<Key> key = paste_.take(r)) keys_.push_back({*key, r.shift});
        }
        // At least 1 keeps the loop moving, at most rest.size() keeps the erase in range: length 0
        // with 3 bytes left uses 1.
        used += std::clamp<std::size_t>(length, 1, rest.size());
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    arrivals_.erase(arrivals_.begin(), arrivals_.begin() + static_cast<std::ptrdiff_t>(used));
    // Also drops keys queued before the notice appeared.
    if (console_.showsSizeNotice()) keys_.clear();
}

std::optional<Key> TerminalKeyboard::takeKey() {
    if (keys_.empty()) return std::nullopt;
    const QueuedKey next = keys_.front();
    keys_.pop_front();
    lastShift_ = next.shift;
    return next.key;
}

// How long until the oldest pending byte reaches the decoder's timeout; -1 with none pending.
int TerminalKeyboard::millisecondsToResolvePending() const {
    if (pending_.empty()) return -1;
    const long waited = monotonicMilliseconds() - arrivals_.front();
    const long limit = waited < ESC_TIMEOUT_MS ? ESC_TIMEOUT_MS : GIVE_UP_MS;
    // Never below 1, because the caller takes a negative result as nothing pending.
    return static_cast<int>(std::max(1L, limit - waited));
}

std::optional<Key> TerminalKeyboard::poll() {
    session_.throwIfTerminating();
    readInput();
    decodePending();
    return takeKey();
}

// Sleeps until a key is decoded (true) or the deadline comes (false); the key stays queued.
bool TerminalKeyboard::waitForKey(std::optional<std::uint32_t> untilTick) {
    for (;;) {
        session_.throwIfTerminating();
        decodePending();
        // Checked before the deadline, so a key already decoded counts even when untilTick has
        // passed.
        if (!keys_.empty()) return true;
        int timeout = -1;
        if (untilTick) {
            timeout = clock_.millisecondsUntil(*untilTick);
            if (timeout == 0) return false;
        }
        // The nearer time wins: with 300 ms to the deadline and 40 to resolve, it sleeps at most
        // 40, then decodes again.
        if (const int resolve = millisecondsToResolvePending(); resolve >= 0)
            timeout = timeout < 0 ? resolve : std::min(timeout, resolve);
        if (waitForTerminal(session_, console_, true, timeout) == WaitOutcome::Input)
            readReadyInput();
    }
}

std::optional<Key> TerminalKeyboard::wait(std::optional<std::uint32_t> untilTick) {
    return waitForKey(untilTick) ? takeKey() : std::nullopt;
}

// Leaves the key queued for the next poll() or wait().
bool TerminalKeyboard::waitTyped(std::uint32_t untilTick) {
    return waitForKey(untilTick);
}

void TerminalKeyboard::flush() {
    session_.discardInput();
    pending_.clear();
    arrivals_.clear();
    keys_.clear();
    paste_.flushed();
}

void TerminalKeyboard::setTypematic(int delayCode, int rateCode) {
    typematicDelay_ = delayCode;
    typematicRate_ = rateCode;
}

}  // namespace svnx
