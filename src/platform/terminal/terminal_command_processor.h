// The command processor of the real program: run on the terminal the program hands over.
#pragma once

#include "platform/command_processor.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_session.h"

namespace svnx {

class TerminalCommandProcessor : public CommandProcessor {
  public:
    TerminalCommandProcessor(TerminalSession& session, TerminalConsole& console)
        : session_(session), console_(console) {}
    std::string name() const override;
    bool exists(const std::string& name) const override;
    ShellOutcome run(const std::string& name) override;

  private:
    TerminalSession& session_;
    TerminalConsole& console_;
};

}  // namespace svnx
