/*
 * Waits for a tick, working out the remainder afresh after each wake; termination is checked
 * first.
 */
#include "platform/terminal/terminal_clock.h"

#include "platform/terminal/terminal_wait.h"

namespace svnx {

void TerminalClock::waitUntil(std::uint32_t tick) {
    session_.throwIfTerminating();
    while (const int ms = millisecondsUntil(tick)) waitForTerminal(session_, console_, false, ms);
}

}  // namespace svnx
