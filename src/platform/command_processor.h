// The command processor of a temporary exit: COMSPEC, or SHELL when COMSPEC is unset. While
// it runs the terminal is its own; the program's display is taken back when it ends.
#pragma once

#include <string>

namespace svnx {

struct ShellOutcome {
    bool started = false;  // the command processor could be started
    int exitStatus = 0;    // how it ended (128 + signal when a signal ended it)
};

class CommandProcessor {
  public:
    virtual ~CommandProcessor() = default;
    // The command processor's name from the environment, as set (blank when none is).
    virtual std::string name() const = 0;
    // A program of that name exists (a bare name is looked for along PATH).
    virtual bool exists(const std::string& name) const = 0;
    // Runs it with no command and waits until it ends. It starts on the program's screen as
    // the program left it, with the cursor where the program put it.
    virtual ShellOutcome run(const std::string& name) = 0;
};

}  // namespace svnx
