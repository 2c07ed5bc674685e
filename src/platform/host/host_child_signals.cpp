/*
 * Sets the signal state a spawned child starts with, and holds SIGPIPE back in the calling thread
 * for the lifetime of a guard object.
 */
#include "platform/host/host_child_signals.h"

#include <ctime>

namespace svnx {

void setDefaultChildSignals(posix_spawnattr_t& attributes, short moreFlags) {
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETSIGMASK |
                                                             POSIX_SPAWN_SETSIGDEF | moreFlags));
}

PipeSignalBlocked::PipeSignalBlocked() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
}

PipeSignalBlocked::~PipeSignalBlocked() {
    // A SIGPIPE already pending before the guard is left for its owner. One raised since must be
    // consumed before the old mask returns, or unblocking would deliver it.
    if (!wasPending_) {
        const timespec zero{0, 0};
        while (sigtimedwait(&pipeSignal_, nullptr, &zero) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace svnx
