// The real program on a pseudo-terminal of 80 x 50, side by side with other full-screen
// terminal programs: the processor time until the first screen waits for a key (for the
// program: the Main Menu), and the bytes and write(2) calls that one key costs (a character
// typed into a field, a move in a menu).
//
// Counters: cpu_ms (processor time, user and system, to the first waiting screen), writes
// and bytes (all of the start), bytes_per_key, max_bytes, writes_per_key (the mean and the
// worst over the keys of the run). The program measured is the one built beside this bench,
// or the one named by SVNX_BENCH_PROGRAM. Peers that are not installed are skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/virtual/temporary_folder.h"
#include "pty_program.h"

namespace {

using namespace svnx::bench;

struct KeyCosts {
    std::vector<long> bytes;
    std::vector<long> writes;
};

// Sends each key, waits until the program is quiet again, and records what it wrote.
KeyCosts measureKeys(PtyProgram& program, const std::vector<std::string>& keys) {
    KeyCosts costs;
    for (const std::string& key : keys) {
        const long before = program.io().writes;
        program.send(key);
        costs.bytes.push_back(program.settle());
        costs.writes.push_back(program.io().writes - before);
    }
    return costs;
}

void report(benchmark::State& state, const KeyCosts& costs) {
    if (costs.bytes.empty()) return;
    double bytes = 0, writes = 0;
    for (long b : costs.bytes) bytes += static_cast<double>(b);
    for (long w : costs.writes) writes += static_cast<double>(w);
    const double keys = static_cast<double>(costs.bytes.size());
    state.counters["bytes_per_key"] = bytes / keys;
    state.counters["max_bytes"] =
        static_cast<double>(*std::max_element(costs.bytes.begin(), costs.bytes.end()));
    state.counters["writes_per_key"] = writes / keys;
    state.counters["max_writes"] =
        static_cast<double>(*std::max_element(costs.writes.begin(), costs.writes.end()));
}

void reportStart(benchmark::State& state, const ProcessIo& io, long bytes) {
    state.counters["cpu_ms"] = static_cast<double>(io.cpuNanoseconds) / 1e6;
    state.counters["writes"] = static_cast<double>(io.writes);
    state.counters["bytes"] = static_cast<double>(bytes);
}

std::vector<std::string> letters(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.emplace_back(1, static_cast<char>('a' + i % 26));
    return keys;
}

// The program from launch to the Main Menu, with its program directory made by an earlier
// run (the first run of all also installs the data files).
void BM_PtyProgramStartToMainMenu(benchmark::State& state) {
    svnx::TemporaryFolder folder;
    {
        PtyProgram first({programPath()}, environmentFor(folder.path()), folder.path());
        first.settle(TITLE_MS);
    }
    std::vector<double> cpu;
    for (auto _ : state) {
        PtyProgram program({programPath()}, environmentFor(folder.path()), folder.path());
        const long bytes = program.settle(TITLE_MS);
        if (program.output().find("Menu") == std::string::npos) {
            state.SkipWithError("the Main Menu did not appear");
            return;
        }
        const ProcessIo io = program.io();
        cpu.push_back(static_cast<double>(io.cpuNanoseconds) / 1e6);
        reportStart(state, io, bytes);
    }
    std::sort(cpu.begin(), cpu.end());
    state.counters["cpu_ms"] = cpu[cpu.size() / 2];  // the median of the runs
}
BENCHMARK(BM_PtyProgramStartToMainMenu)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PtyProgramMenuMove(benchmark::State& state) {
    svnx::TemporaryFolder folder;
    for (auto _ : state) {
        PtyProgram program({programPath()}, environmentFor(folder.path()), folder.path());
        program.settle(TITLE_MS);
        report(state, measureKeys(program, std::vector<std::string>(8, DOWN)));
    }
}
BENCHMARK(BM_PtyProgramMenuMove)->Iterations(1)->Unit(benchmark::kMillisecond);

// Characters typed into the Teacher's Name field of Change Setup.
void BM_PtyProgramTypedCharacter(benchmark::State& state) {
    svnx::TemporaryFolder folder;
    for (auto _ : state) {
        PtyProgram program({programPath()}, environmentFor(folder.path()), folder.path());
        program.settle(TITLE_MS);
        measureKeys(program, {"5", "3"});
        report(state, measureKeys(program, letters(12)));
    }
}
BENCHMARK(BM_PtyProgramTypedCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

// A peer: its start to the first screen, then the same key a number of times.
void runPeer(benchmark::State& state, const char* name, std::vector<std::string> args,
             const std::vector<std::string>& prelude, const std::string& key) {
    const std::optional<std::string> path = installed(name);
    if (!path) {
        state.SkipWithError("not installed");
        return;
    }
    svnx::TemporaryFolder folder;
    {
        std::ofstream lines(folder.path() / "lines.txt");
        for (int i = 1; i <= 400; ++i) lines << "Line " << i << " of a plain text file\n";
    }
    args.insert(args.begin(), *path);
    for (auto _ : state) {
        PtyProgram program(args, environmentFor(folder.path()), folder.path());
        const long bytes = program.settle(300);
        reportStart(state, program.io(), bytes);
        measureKeys(program, prelude);
        report(state, measureKeys(program, std::vector<std::string>(8, key)));
    }
}

void BM_PtyPeerVimTypedCharacter(benchmark::State& state) {
    const std::optional<std::string> path = installed("vim");
    if (!path) {
        state.SkipWithError("vim is not installed");
        return;
    }
    svnx::TemporaryFolder folder;
    for (auto _ : state) {
        PtyProgram program({*path, "-u", "NONE", "new.txt"}, environmentFor(folder.path()),
                           folder.path());
        const long bytes = program.settle(300);
        reportStart(state, program.io(), bytes);
        measureKeys(program, {"i"});
        report(state, measureKeys(program, letters(12)));
    }
}
BENCHMARK(BM_PtyPeerVimTypedCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PtyPeerLessLineDown(benchmark::State& state) {
    runPeer(state, "less", {"lines.txt"}, {}, "j");
}
BENCHMARK(BM_PtyPeerLessLineDown)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PtyPeerDialogMenuMove(benchmark::State& state) {
    std::vector<std::string> args{"--menu", "Choose", "20", "50", "10"};
    for (int i = 1; i <= 10; ++i) {
        args.push_back(std::to_string(i));
        args.push_back("Menu item number " + std::to_string(i));
    }
    runPeer(state, "dialog", args, {}, DOWN_KEYPAD);
}
BENCHMARK(BM_PtyPeerDialogMenuMove)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
