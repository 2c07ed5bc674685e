// Clock: BIOS ticks (18.2 per second, monotonic), the date and the time of day.
#pragma once

#include <cstdint>

namespace svnx {

inline constexpr double TICKS_PER_SECOND = 18.2;

struct DateTime {
    int year = 1980;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint32_t ticks() const = 0;
    // Local date and time of day.
    virtual DateTime now() const = 0;
    // Blocks until the tick count reaches the given value (keys stay queued).
    virtual void waitUntil(std::uint32_t tick) = 0;
};

}  // namespace svnx
