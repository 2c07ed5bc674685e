// Start-up from launch to the Main Menu waiting for its first key, on the virtual PC: the
// command line, the display check, the program directory with its data files, the comment
// bank, the title screen, the setup file and the Main Menu.
#include <benchmark/benchmark.h>

#include "support/program_runner.h"

namespace {

void BM_StartupToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        svnx::testing::ProgramRunner run;
        run.startProgram();
        benchmark::DoNotOptimize(run.row(1));
    }
}
BENCHMARK(BM_StartupToMainMenu)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
