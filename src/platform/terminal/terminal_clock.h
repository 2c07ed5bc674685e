// The clock on a terminal: a wait for ticks shows the display, follows resizes and ends
// with Interrupted when the program is told to end. Typed keys stay queued meanwhile.
#pragma once

#include "platform/console.h"
#include "platform/host/host_clock.h"
#include "platform/terminal/terminal_session.h"

namespace svnx {

class TerminalClock : public HostClock {
  public:
    TerminalClock(TerminalSession& session, Console& console)
        : session_(session), console_(console) {}
    void waitUntil(std::uint32_t tick) override;

  private:
    TerminalSession& session_;
    Console& console_;
};

}  // namespace svnx
