// The password's cost at start-up: launch to the password prompt with a password set (no
// bcrypt work happens before the prompt), and the bcrypt check the teacher's Enter starts.
#include <benchmark/benchmark.h>

#include "classfile/password.h"
#include "support/program_runner.h"

namespace {

const std::string& storedHash() {
    static const std::string hash = svnx::hashPassword("PICKLE%ANVILS");
    return hash;
}

void BM_StartupToPasswordPrompt(benchmark::State& state) {
    svnx::VirtualOptions options;
    options.programFileTail = storedHash();
    for (auto _ : state) {
        svnx::testing::ProgramRunner run(options);
        run.startProgram();
        benchmark::DoNotOptimize(run.row(7));
    }
}
BENCHMARK(BM_StartupToPasswordPrompt)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_BcryptCheck(benchmark::State& state) {
    const std::string& hash = storedHash();
    for (auto _ : state) benchmark::DoNotOptimize(svnx::passwordMatches("PICKLE%ANVILS", hash));
}
BENCHMARK(BM_BcryptCheck)->Unit(benchmark::kMillisecond);

}  // namespace
