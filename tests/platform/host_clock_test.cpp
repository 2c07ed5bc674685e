#include "platform/host/host_clock.h"

#include <gtest/gtest.h>

namespace svnx {
namespace {

// A wait computes when its tick begins; the tick count must have reached it exactly then and
// not a microsecond before, or waits end early or spin.
TEST(HostClock, TickBoundaries) {
    for (std::uint32_t tick : {1u, 18u, 36u, 182u, 1'573'040u, 100'000'000u}) {
        const std::int64_t start = microsecondsOfTick(tick);
        EXPECT_EQ(ticksAfter(start), tick) << tick;
        EXPECT_EQ(ticksAfter(start - 1), tick - 1) << tick;
    }
    EXPECT_EQ(microsecondsOfTick(182), 10'000'000);
    EXPECT_EQ(ticksAfter(-5), 0u);
}

}  // namespace
}  // namespace svnx
