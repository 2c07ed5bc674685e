// What every helper process the program starts shares: the signal state it starts with, and
// the program's guard against the SIGPIPE of writing to one that has gone away.
#pragma once

#include <signal.h>
#include <spawn.h>

namespace svnx {

// The child starts with the default handling of every signal and none blocked, whatever the
// program has set for itself; `moreFlags` adds the caller's own spawn flags.
void setDefaultChildSignals(posix_spawnattr_t& attributes, short moreFlags = 0);

// SIGPIPE blocked while this lives, so that writing to a reader that has gone away fails with
// EPIPE instead of ending the program; one raised meanwhile is taken back.
class PipeSignalBlocked {
  public:
    PipeSignalBlocked();
    ~PipeSignalBlocked();
    PipeSignalBlocked(const PipeSignalBlocked&) = delete;
    PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;

  private:
    sigset_t pipeSignal_{};
    sigset_t previous_{};
    bool wasPending_ = false;
};

}  // namespace svnx
