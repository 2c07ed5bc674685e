// The Class Stats window on a full class: 90 online and 30 offline students, 90 tests, test 1
// carried forward so that every test from 2 on has a correlation coefficient to work out
// (the averages over the earlier tests of every student, for every test).
#include <benchmark/benchmark.h>

#include <memory>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/marks/recalculation.h"
#include "logic/stats/class_statistics.h"
#include "stats/class_stats_window.h"
#include "support/program_runner.h"

namespace svnx {
namespace {

std::unique_ptr<ClassRecord> fullClass() {
    auto record = std::make_unique<ClassRecord>();
    record->onlineCount = MAX_ONLINE;
    record->offlineCount = MAX_OFFLINE;
    record->testCount = MAX_TESTS;
    float total = 0.0f;
    for (int t = 1; t <= MAX_TESTS; ++t) {
        TestEntry& test = record->tests[t];
        test.name = t == 1 ? "So.Far" : "T" + std::to_string(t);
        test.maxScore = static_cast<std::int16_t>(10 + t % 41);
        test.weight = t == 1 ? 10.0f : static_cast<float>(t % 3) * 0.5f;
        total += test.weight;
        for (int s = 1; s < STUDENT_SLOTS; ++s) {
            const int mix = (s * 37 + t * 11) % 100;
            record->rawScores(s, t) =
                t > 1 && mix < 5 ? NO_SCORE
                : t > 1 && mix < 8
                    ? EXCUSED
                    : static_cast<float>((s * 7 + t * 13) % (test.maxScore * 10 + 1)) / 10.0f;
        }
        record->students[t].absences = static_cast<std::int16_t>(t % 7);
    }
    record->totalWeight = total;
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

// The figures alone: every statistic and the average coefficient over all tests.
void BM_ClassStatisticsFullClass(benchmark::State& state) {
    auto record = fullClass();
    const SetupRecord setup;
    for (auto _ : state) {
        const ClassStatistics stats = classStatistics(*record, setup);
        const auto coefficient = averageCorrelationThousandths(*record, [](int) { return false; });
        benchmark::DoNotOptimize(stats);
        benchmark::DoNotOptimize(coefficient);
    }
}
BENCHMARK(BM_ClassStatisticsFullClass)->Unit(benchmark::kMicrosecond);

// Opening the window on the virtual PC until it waits for a key, and closing it with Esc:
// saving the screen, the box, the figures, the coefficient pass with its spinner, the rows.
void BM_ClassStatsWindowOpenAndClose(benchmark::State& state) {
    testing::ProgramRunner run;
    run.ctx().classRecord = *fullClass();
    run.start([](ProgramContext& ctx) {
        for (std::uint32_t seed = 0;; ++seed) showClassStats(ctx, seed);
    });
    for (auto _ : state) run.press(testing::ESC);
    benchmark::DoNotOptimize(run.row(24));
}
BENCHMARK(BM_ClassStatsWindowOpenAndClose)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace svnx
