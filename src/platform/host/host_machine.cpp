#include "platform/host/host_machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace svnx {
namespace {

// Empty-loop steps a second that every processor of today reaches with room to spare (a
// plain counting loop runs at hundreds of millions of steps a second).
constexpr double HOST_LOOP_STEPS_PER_SECOND = 100e6;

}  // namespace

HostMachine::HostMachine(HostMachineOptions options) : options_(std::move(options)) {}

std::uint64_t HostMachine::freeMemoryBytes() const {
    // "MemAvailable:" is among the first lines of /proc/meminfo, which one read brings whole.
    char text[4096];
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const ssize_t got = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        text[got > 0 ? got : 0] = '\0';
        unsigned long long kilobytes = 0;
        const char* line = std::strstr(text, "MemAvailable:");
        if (line != nullptr && std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1)
            return kilobytes * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

bool HostMachine::networkDetected() const {
    return options_.networkProbe ? options_.networkProbe() : false;
}

// The loop is not run: it would only burn processor time. Any processor this program runs
// on counts an empty loop far faster than HOST_LOOP_STEPS_PER_SECOND, a rate well above that
// of the fastest PC the printer time-out distinguishes; the time is that of this rate.
double HostMachine::timeEmptyLoop(long steps) {
    return static_cast<double>(std::max(steps, 0L)) / HOST_LOOP_STEPS_PER_SECOND;
}

}  // namespace svnx
