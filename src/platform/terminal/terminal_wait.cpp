#include "platform/terminal/terminal_wait.h"

#include <poll.h>

#include <csignal>

#include "platform/keyboard.h"

namespace svnx {

WaitOutcome waitForTerminal(TerminalSession& session, Console& console, bool watchInput,
                            int timeoutMs) {
    session.throwIfTerminating();
    console.present();
    pollfd fds[2] = {{session.signalFd(), POLLIN, 0}, {session.inputFd(), POLLIN, 0}};
    const int ready = ::poll(fds, watchInput ? 2 : 1, timeoutMs);
    if (ready < 0) return WaitOutcome::Signal;  // EINTR: a signal came while the pipe filled
    if (fds[0].revents != 0) {
        session.drainSignals();
        session.throwIfTerminating();
        return WaitOutcome::Signal;
    }
    if (watchInput && fds[1].revents != 0) {
        // The terminal went away: no key can ever come, so end as a hang-up would.
        if ((fds[1].revents & POLLIN) == 0) throw Interrupted{SIGHUP};
        return WaitOutcome::Input;
    }
    return WaitOutcome::Timeout;
}

}  // namespace svnx
