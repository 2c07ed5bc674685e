// The speaker on a terminal: the error signal rings the terminal bell; tones play nothing.
#pragma once

#include "platform/speaker.h"
#include "platform/terminal/terminal_session.h"

namespace svnx {

class TerminalSpeaker : public Speaker {
  public:
    explicit TerminalSpeaker(const TerminalSession& session) : session_(session) {}
    void tone(int, int) override {}
    void bell() override { session_.write("\a"); }

  private:
    const TerminalSession& session_;
};

}  // namespace svnx
