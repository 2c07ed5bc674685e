#include "platform/host/host_machine.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>

namespace svnx {
namespace {

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

HostMachine::HostMachine(HostMachineOptions options) : options_(std::move(options)) {}

std::uint64_t HostMachine::freeMemoryBytes() const {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        unsigned long long kilobytes = 0;
        if (std::sscanf(line.c_str(), "MemAvailable: %llu kB", &kilobytes) == 1)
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

double HostMachine::timeEmptyLoop(long steps) {
    const double start = monotonicSeconds();
    volatile long counter = 0;
    while (counter < steps) {
        counter = counter + 1;
    }
    return monotonicSeconds() - start;
}

}  // namespace svnx
