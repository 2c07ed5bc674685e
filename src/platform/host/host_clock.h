// The PC clock on the host: BIOS ticks counted from the monotonic clock (18.2 per second
// since the clock was made), the date and time of day in local time.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace svnx {

// The tick count after `microseconds` of running time.
std::uint32_t ticksAfter(std::int64_t microseconds);
// The running time at which the tick count reaches `tick`, in microseconds.
std::int64_t microsecondsOfTick(std::uint32_t tick);

class HostClock : public Clock {
  public:
    HostClock();

    std::uint32_t ticks() const override;
    DateTime now() const override;
    // Sleeps until the tick; a terminal clock also wakes for signals and the display.
    void waitUntil(std::uint32_t tick) override;

    // Milliseconds until the tick count reaches `tick`, rounded up; 0 when it has.
    int millisecondsUntil(std::uint32_t tick) const;

  private:
    std::int64_t elapsedMicroseconds() const;
    std::int64_t startMicroseconds_ = 0;
};

}  // namespace svnx
