// The one place the program blocks on a terminal: the display is brought up to date, then
// the process sleeps until typed input (when asked for), a signal or the timeout.
#pragma once

#include "platform/console.h"
#include "platform/terminal/terminal_session.h"

namespace svnx {

enum class WaitOutcome { Input, Signal, Timeout };

// timeoutMs -1 waits without a time limit. Throws Interrupted when the program has been told
// to end, before sleeping or on waking for it.
WaitOutcome waitForTerminal(TerminalSession& session, Console& console, bool watchInput,
                            int timeoutMs);

}  // namespace svnx
