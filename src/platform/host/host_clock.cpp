/*
 * Turns host time into DOS-style ticks and waits for a given tick. Ticks are measured on the
 * monotonic clock from the moment the object was built, so setting the system time does not move
 * them; now() reads the realtime clock separately. ticksAfter rounds down and microsecondsOfTick
 * rounds up, so the moment worked out for a tick already counts as that tick.
 */
#include "platform/host/host_clock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

namespace svnx {
namespace {

// 18.2 ticks per second = 182 ticks per 10,000,000 microseconds.
constexpr std::int64_t TICKS_PER_UNIT = 182;
constexpr std::int64_t MICROSECONDS_PER_UNIT = 10'000'000;

std::int64_t monotonicMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

}  // namespace

std::uint32_t ticksAfter(std::int64_t microseconds) {
    if (microseconds <= 0) return 0;
    return static_cast<std::uint32_t>(microseconds * TICKS_PER_UNIT / MICROSECONDS_PER_UNIT);
}

std::int64_t microsecondsOfTick(std::uint32_t tick) {
    const std::int64_t t = tick;
    // Tick 1 falls at 54,945.05 microseconds and is given as 54,946; at 54,945 ticksAfter would
    // still return 0.
    return (t * MICROSECONDS_PER_UNIT + TICKS_PER_UNIT - 1) / TICKS_PER_UNIT;
}

HostClock::HostClock() : startMicroseconds_(monotonicMicroseconds()) {}

std::int64_t HostClock::elapsedMicroseconds() const {
    return monotonicMicroseconds() - startMicroseconds_;
}

std::uint32_t HostClock::ticks() const {
    return ticksAfter(elapsedMicroseconds());
}

DateTime HostClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    return DateTime{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    local.tm_sec,
                    static_cast<int>(ts.tv_nsec / 10'000'000)};
}

int HostClock::millisecondsUntil(std::uint32_t tick) const {
    const std::int64_t left = microsecondsOfTick(tick) - elapsedMicroseconds();
    if (left <= 0) return 0;
    // Rounded up because 0 means the tick has come: with 1 microsecond left the answer is 1.
    return static_cast<int>(std::min<std::int64_t>((left + 999) / 1000, INT_MAX));
}

void HostClock::waitUntil(std::uint32_t tick) {
    while (const int ms = millisecondsUntil(tick)) {
        timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
        // nanosleep writes the unslept time back into ts, so a signal does not restart the full
        // wait.
        while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
        }
    }
}

}  // namespace svnx
