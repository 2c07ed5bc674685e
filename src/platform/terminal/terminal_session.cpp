#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/keyboard.h"

namespace svnx {
namespace {

// Turns on the keyboard reports that make Ctrl-Enter and the other modified keys distinct:
// xterm's modifyOtherKeys at level 1 (keys with a usual control code keep sending it) and the
// kitty protocol's "disambiguate" level, pushed so that it can be popped again. Terminals
// that know neither ignore both. Bracketed paste marks pasted text, whose keys then count as
// typed (the marks themselves are skipped by the key decoder).
constexpr std::string_view KEY_REPORTS_ON = "\x1b[>4;1m\x1b[>1u\x1b[?2004h";
constexpr std::string_view KEY_REPORTS_OFF = "\x1b[?2004l\x1b[<u\x1b[>4m";

constexpr std::array<int, 6> HANDLED_SIGNALS{SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGTSTP, SIGCONT};
// Signals whose default action ends the process at once (a crash among them): the terminal is
// put back, then the signal takes its default action, so that the status and any core dump are
// what they would have been.
constexpr std::array<int, 10> FATAL_SIGNALS{SIGQUIT, SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,
                                            SIGILL,  SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2};
// Room for the fatal-signal handler when the program's own stack has run out.
constexpr std::size_t SIGNAL_STACK_BYTES = 64 * 1024;

static_assert(std::atomic<int>::is_always_lock_free, "signal handlers need lock-free atomics");

// What the signal handlers, the terminate handler and the exit handler reach. A signal
// handler can reach nothing but process-wide state, so this is the one such record; the open
// session fills it and clears it again.
struct SessionRecord {
    std::atomic<int> active{0};       // the terminal is taken and must be restored
    std::atomic<int> terminating{0};  // the signal that asked the program to end
    std::atomic<int> resized{0};
    std::atomic<int> stopRequested{0};
    std::atomic<int> continued{0};
    int pipeRead = -1;
    int pipeWrite = -1;
    termios original{};
    std::array<char, 512> fullScreenExit{};
    std::atomic<int> fullScreenExitLength{0};
    std::array<struct sigaction, HANDLED_SIGNALS.size()> previousActions{};
    std::array<struct sigaction, FATAL_SIGNALS.size()> previousFatalActions{};
    alignas(16) std::array<char, SIGNAL_STACK_BYTES> signalStack{};
    std::terminate_handler previousTerminate = nullptr;
    bool exitHandlerRegistered = false;
    struct sigaction quitAction {};  // SIGQUIT's action while the terminal is handed over
};
SessionRecord record;

void writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Puts the terminal back as the program found it. Async-signal-safe; does its work once.
void restoreTerminal() {
    if (record.active.exchange(0) == 0) return;
    writeAll(STDOUT_FILENO, record.fullScreenExit.data(),
             static_cast<std::size_t>(record.fullScreenExitLength.load()));
    writeAll(STDOUT_FILENO, KEY_REPORTS_OFF.data(), KEY_REPORTS_OFF.size());
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &record.original);
}

void onSignal(int sig) {
    const int savedErrno = errno;
    if (sig == SIGWINCH) {
        record.resized = 1;
    } else if (sig == SIGTSTP) {
        record.stopRequested = 1;
    } else if (sig == SIGCONT) {
        record.continued = 1;
    } else if (record.terminating.exchange(sig) != 0) {
        // Asked again while the first request is still being honoured: leave at once.
        restoreTerminal();
        _exit(128 + sig);
    }
    const char byte = 0;
    if (::write(record.pipeWrite, &byte, 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = savedErrno;
}

// Async-signal-safe: restores the terminal, then lets the signal do what it would have done.
// The signal is blocked while this runs, so the raise takes effect as the handler returns; a
// fault (SIGSEGV and the like) would also come again from the same instruction.
void onFatalSignal(int sig) {
    restoreTerminal();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    raise(sig);
}

void onTerminate() {
    restoreTerminal();
    if (record.previousTerminate != nullptr) record.previousTerminate();
    std::abort();
}

void onExit() {
    restoreTerminal();
}

void setDefaultAction(int sig, struct sigaction* previous) {
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    sigaction(sig, &defaults, previous);
}

termios rawMode(termios t) {
    t.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF |
                                        PARMRK | INPCK);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::open(std::string& error) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    if (record.pipeRead >= 0) {
        error = "the terminal is already in use";
        return nullptr;
    }
    if (tcgetattr(STDIN_FILENO, &record.original) != 0) {
        error = std::string("cannot read the terminal settings: ") + std::strerror(errno);
        return nullptr;
    }
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    record.pipeRead = fds[0];
    record.pipeWrite = fds[1];
    record.terminating = 0;
    record.resized = 0;
    record.stopRequested = 0;
    record.continued = 0;
    record.fullScreenExitLength = 0;

    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : HANDLED_SIGNALS) sigaddset(&action.sa_mask, sig);
    for (std::size_t i = 0; i < HANDLED_SIGNALS.size(); ++i)
        sigaction(HANDLED_SIGNALS[i], &action, &record.previousActions[i]);
    stack_t altStack{};
    altStack.ss_sp = record.signalStack.data();
    altStack.ss_size = record.signalStack.size();
    sigaltstack(&altStack, nullptr);
    struct sigaction fatal {};
    fatal.sa_handler = onFatalSignal;
    fatal.sa_flags = SA_ONSTACK;
    sigemptyset(&fatal.sa_mask);
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        sigaction(FATAL_SIGNALS[i], &fatal, &record.previousFatalActions[i]);
    record.previousTerminate = std::set_terminate(onTerminate);
    if (!record.exitHandlerRegistered) record.exitHandlerRegistered = std::atexit(onExit) == 0;

    record.active = 1;
    const termios raw = rawMode(record.original);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    writeAll(STDOUT_FILENO, KEY_REPORTS_ON.data(), KEY_REPORTS_ON.size());
    return std::unique_ptr<TerminalSession>(new TerminalSession());
}

TerminalSession::~TerminalSession() {
    restoreTerminal();
    std::set_terminate(record.previousTerminate);
    for (std::size_t i = 0; i < HANDLED_SIGNALS.size(); ++i)
        sigaction(HANDLED_SIGNALS[i], &record.previousActions[i], nullptr);
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        sigaction(FATAL_SIGNALS[i], &record.previousFatalActions[i], nullptr);
    ::close(record.pipeRead);
    ::close(record.pipeWrite);
    record.pipeRead = record.pipeWrite = -1;
}

int TerminalSession::inputFd() const {
    return STDIN_FILENO;
}
int TerminalSession::outputFd() const {
    return STDOUT_FILENO;
}
int TerminalSession::signalFd() const {
    return record.pipeRead;
}

void TerminalSession::drainSignals() const {
    char buffer[64];
    while (::read(record.pipeRead, buffer, sizeof buffer) > 0) {
    }
}

void TerminalSession::throwIfTerminating() const {
    if (const int sig = record.terminating.load(); sig != 0) throw Interrupted{sig};
}

bool TerminalSession::takeResized() const {
    return record.resized.exchange(0) != 0;
}

bool TerminalSession::takeStopRequest() const {
    return record.stopRequested.exchange(0) != 0;
}

bool TerminalSession::takeContinued() const {
    return record.continued.exchange(0) != 0;
}

void TerminalSession::stop() {
    writeAll(STDOUT_FILENO, KEY_REPORTS_OFF.data(), KEY_REPORTS_OFF.size());
    tcsetattr(STDIN_FILENO, TCSADRAIN, &record.original);
    // The stop is the signal's own default action, taken here rather than in the handler.
    struct sigaction handled {};
    setDefaultAction(SIGTSTP, &handled);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &handled, nullptr);
    record.continued = 0;
    retake();
    writeAll(STDOUT_FILENO, KEY_REPORTS_ON.data(), KEY_REPORTS_ON.size());
}

void TerminalSession::retake() const {
    const termios raw = rawMode(record.original);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

TerminalSize TerminalSession::size() const {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return {};
    return TerminalSize{ws.ws_col, ws.ws_row};
}

void TerminalSession::write(std::string_view bytes) const {
    writeAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void TerminalSession::discardInput() const {
    tcflush(STDIN_FILENO, TCIFLUSH);
}

void TerminalSession::setFullScreenExit(std::string_view bytes) {
    // The handlers must never see a half-written sequence.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    const std::size_t length = std::min(bytes.size(), record.fullScreenExit.size());
    std::copy_n(bytes.data(), length, record.fullScreenExit.data());
    record.fullScreenExitLength = static_cast<int>(length);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace svnx

namespace svnx {

void TerminalSession::handOver() {
    writeAll(STDOUT_FILENO, KEY_REPORTS_OFF.data(), KEY_REPORTS_OFF.size());
    tcsetattr(STDIN_FILENO, TCSADRAIN, &record.original);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, nullptr);
    sigaction(SIGQUIT, &ignore, &record.quitAction);
    setDefaultAction(SIGTSTP, nullptr);  // a stop request stops the program with the other one
}

void TerminalSession::takeBack() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : HANDLED_SIGNALS) sigaddset(&action.sa_mask, sig);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTSTP, &action, nullptr);
    sigaction(SIGQUIT, &record.quitAction, nullptr);
    const termios raw = rawMode(record.original);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    writeAll(STDOUT_FILENO, KEY_REPORTS_ON.data(), KEY_REPORTS_ON.size());
}

}  // namespace svnx
