// PC speaker.
#pragma once

namespace svnx {

class Speaker {
  public:
    virtual ~Speaker() = default;
    // Starts a tone; the caller waits its length in ticks (all but the error beep's, which
    // never holds up reading keys).
    virtual void tone(int hertz, int ticks) = 0;
    // The audible error signal (the terminal bell); called with the falling error beep.
    virtual void bell() = 0;
};

}  // namespace svnx
