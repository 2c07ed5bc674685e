// Bytes on the wire for the program's own screens on the virtual PC, for an xterm-256color
// terminal: the frame writer's bytes against the minimal form of the same change (each
// changed run once: its cursor address, its colours in one SGR sequence where they differ
// from the last colours sent, its text).
//
// Counters: writer_bytes and minimal_bytes per key, and their ratio.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "frame_bytes.h"
#include "support/program_runner.h"

namespace {

using namespace svnx;
using svnx::bench::measureFrameBytes;
using svnx::testing::ProgramRunner;

void BM_FrameBytesMenuMove(benchmark::State& state) {
    for (auto _ : state) {
        ProgramRunner run;
        run.startProgram();
        measureFrameBytes(state, run, std::vector<Key>(8, svnx::testing::DOWN));
    }
}
BENCHMARK(BM_FrameBytesMenuMove)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameBytesTypedCharacter(benchmark::State& state) {
    for (auto _ : state) {
        ProgramRunner run;
        run.startProgram();
        run.press(svnx::testing::ch('5'));
        run.press(svnx::testing::ch('3'));
        std::vector<Key> letters;
        for (char c : std::string("abcdefghijkl")) letters.push_back(svnx::testing::ch(c));
        measureFrameBytes(state, run, letters);
    }
}
BENCHMARK(BM_FrameBytesTypedCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
