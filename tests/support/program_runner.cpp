/*
 * Drives a program on a thread of its own and keeps the test thread in step with it. The two share
 * the virtual platform's state: the test queues keys or adds ticks under its mutex, clears
 * waitingForKey and signals, then sleeps in settle() until the program waits with an empty queue
 * or has ended. The end, the exit status and a caught failure come back under the same mutex. Each
 * screen reader takes that lock for itself, so several reads agree only while the program is
 * settled.
 */
#include "support/program_runner.h"

#include <chrono>
#include <stdexcept>

#include "platform/terminal/key_decoder.h"
#include "shell/startup.h"

namespace svnx::testing {

// A byte for which the decoder yields no key becomes a key with that byte as its ASCII code and
// scan code 0.
Key ch(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    const KeyDecodeResult decoded = decodeKey(std::span(&byte, 1), ESC_TIMEOUT_MS);
    return decoded.hasKey ? decoded.key : Key{byte, 0};
}

ProgramRunner::ProgramRunner(VirtualOptions options)
    : platform_(std::move(options)), ctx_(platform_) {}

// stop() comes before join(), which would otherwise wait forever for a program that is still
// waiting for a key. A thread left joinable would end the whole test program when the member is
// destroyed.
ProgramRunner::~ProgramRunner() {
    if (thread_.joinable()) {
        platform_.stop();
        thread_.join();
    }
}

void ProgramRunner::startProgram() {
    start([](ProgramContext& ctx) { svnx::startProgram(ctx); });
}

void ProgramRunner::start(std::function<void(ProgramContext&)> body) {
    thread_ = std::thread([this, body = std::move(body)] {
        // Stays -1 for a body that returns, is interrupted or fails; a ProgramExit alone replaces
        // it. No exception may leave the thread function, as that would call std::terminate.
        int status = -1;
        std::exception_ptr failure;
        try {
            body(ctx_);
        } catch (const ProgramExit& e) {
            status = e.status;
        } catch (const Interrupted&) {
        } catch (...) {
            failure = std::current_exception();
        }
        VirtualState& s = platform_.state();
        std::lock_guard lock(s.mutex);
        ended_ = true;
        exitStatus_ = status;
        failure_ = failure;
        s.changed.notify_all();
    });
    settle();
}

void ProgramRunner::settle() {
    VirtualState& s = platform_.state();
    std::unique_lock lock(s.mutex);
    // waitingForKey alone is not enough, since typed-ahead keys may still be queued. The time
    // limit turns a program that never asks for a key into a test failure instead of a hang.
    const bool settled = s.changed.wait_for(lock, std::chrono::seconds(20), [&] {
        return ended_ || (s.waitingForKey && s.keys.empty());
    });
    // The exchange empties failure_, so a failure is thrown once and a later settle() on the ended
    // program returns normally.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    if (!settled) throw std::runtime_error("the program did not come to wait for a key");
}

void ProgramRunner::press(Key key) {
    pressTogether({key});
}

void ProgramRunner::pressShifted(Key key) {
    {
        // The lock is given up before press(), which takes the same mutex. Shift is let go only
        // after press() has settled, when the program has taken the key.
        std::lock_guard lock(platform_.state().mutex);
        platform_.state().shiftHeld = true;
    }
    press(key);
    std::lock_guard lock(platform_.state().mutex);
    platform_.state().shiftHeld = false;
}

void ProgramRunner::pressTogether(std::initializer_list<Key> keys) {
    queueTogether(keys.begin(), keys.end());
}

void ProgramRunner::paste(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(c == '\n' ? PASTED_LINE_BREAK : ch(c));
    queueTogether(keys.data(), keys.data() + keys.size());
}

void ProgramRunner::queueTogether(const Key* first, const Key* last) {
    {
        VirtualState& s = platform_.state();
        std::lock_guard lock(s.mutex);
        if (ended_) throw std::runtime_error("key pressed after the program ended");
        s.keys.insert(s.keys.end(), first, last);
        // A flag left true from the last wait could satisfy settle() as soon as the queue is
        // empty, while the program still works on the last key.
        s.waitingForKey = false;
        s.changed.notify_all();
    }
    settle();
}

void ProgramRunner::type(std::string_view text) {
    for (char c : text) press(ch(c));
}

void ProgramRunner::advanceTicks(std::uint32_t ticks) {
    {
        VirtualState& s = platform_.state();
        std::lock_guard lock(s.mutex);
        s.ticks += ticks;
        // With no key queued, a stale true here would let settle() return before the program has
        // seen the new ticks.
        s.waitingForKey = false;
        s.changed.notify_all();
    }
    settle();
}

bool ProgramRunner::ended() {
    std::lock_guard lock(platform_.state().mutex);
    return ended_;
}

int ProgramRunner::exitStatus() {
    std::lock_guard lock(platform_.state().mutex);
    return exitStatus_;
}

std::string ProgramRunner::text(int r, int c, int length) {
    std::lock_guard lock(platform_.state().mutex);
    const ScreenGrid& grid = platform_.console->screen();
    std::string out;
    // Stops at the last column, so the result can be shorter than asked: 10 characters from column
    // 78 give 3.
    for (int i = 0; i < length && c + i <= SCREEN_COLS; ++i)
        out.push_back(static_cast<char>(grid.at(r, c + i).ch));
    return out;
}

std::string ProgramRunner::row(int r) {
    return text(r, 1, SCREEN_COLS);
}

std::uint8_t ProgramRunner::attr(int r, int c) {
    std::lock_guard lock(platform_.state().mutex);
    return platform_.console->screen().at(r, c).attr;
}

Cell ProgramRunner::cell(int r, int c) {
    std::lock_guard lock(platform_.state().mutex);
    return platform_.console->screen().at(r, c);
}

std::string ProgramRunner::rowText(int r) {
    return trimmed(row(r));
}

ScreenPlace ProgramRunner::find(std::string_view wanted) {
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        if (const std::size_t at = row(r).find(wanted); at != std::string::npos)
            return {r, static_cast<int>(at) + 1};
    return {};
}

::testing::AssertionResult ProgramRunner::showsRows(int firstRow,
                                                    const std::vector<std::string>& expected,
                                                    int firstCol) {
    std::string diff;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int r = firstRow + static_cast<int>(i);
        // Expected lines must come without trailing blanks, or they can never match. From column
        // 5, 80 - 5 + 1 = 76 characters are read.
        const std::string shown = trimmed(text(r, firstCol, SCREEN_COLS - firstCol + 1));
        if (shown != expected[i])
            diff += "row " + std::to_string(r) + "\n  expected: \"" + expected[i] +
                    "\"\n  shown:    \"" + shown + "\"\n";
    }
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rows differ from column " << firstCol << ":\n" << diff;
}

std::string ProgramRunner::screenText() {
    std::string out;
    for (int r = 1; r <= SCREEN_ROWS; ++r) out += std::to_string(r) + ": " + rowText(r) + "\n";
    return out;
}

int ProgramRunner::cursorRow() {
    std::lock_guard lock(platform_.state().mutex);
    return platform_.console->screen().cursorRow;
}
int ProgramRunner::cursorCol() {
    std::lock_guard lock(platform_.state().mutex);
    return platform_.console->screen().cursorCol;
}
bool ProgramRunner::cursorVisible() {
    std::lock_guard lock(platform_.state().mutex);
    return platform_.console->screen().cursorVisible;
}

}  // namespace svnx::testing
