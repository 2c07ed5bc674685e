#include "support/program_runner.h"

#include <chrono>
#include <stdexcept>

#include "shell/startup.h"

namespace svnx::testing {

ProgramRunner::ProgramRunner(VirtualOptions options)
    : platform_(std::move(options)), ctx_(platform_) {}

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
    const bool settled = s.changed.wait_for(lock, std::chrono::seconds(20), [&] {
        return ended_ || (s.waitingForKey && s.keys.empty());
    });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    if (!settled) throw std::runtime_error("the program did not come to wait for a key");
}

void ProgramRunner::press(Key key) {
    pressTogether({key});
}

void ProgramRunner::pressTogether(std::initializer_list<Key> keys) {
    {
        VirtualState& s = platform_.state();
        std::lock_guard lock(s.mutex);
        if (ended_) throw std::runtime_error("key pressed after the program ended");
        s.keys.insert(s.keys.end(), keys.begin(), keys.end());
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

std::string ProgramRunner::screenText() {
    std::string out;
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        std::string line = row(r);
        line.erase(line.find_last_not_of(' ') + 1);
        out += std::to_string(r) + ": " + line + "\n";
    }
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
