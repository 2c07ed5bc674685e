// Whole-class recalculation on a full class: 90 online and 30 offline students, 90 tests.
#include <benchmark/benchmark.h>

#include <memory>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/marks/recalculation.h"

namespace svnx {
namespace {

// Builds a full class from fixed formulas and times three recalculations on it. Each benchmark has
// its own record, already derived once before timing starts, and works on that same record in
// every pass, so the passes after the first repeat the work on settled data.
std::unique_ptr<ClassRecord> fullClass() {
    auto record = std::make_unique<ClassRecord>();
    record->onlineCount = MAX_ONLINE;
    record->offlineCount = MAX_OFFLINE;
    record->testCount = MAX_TESTS;
    float total = 0.0f;
    for (int t = 1; t <= MAX_TESTS; ++t) {
        TestEntry& test = record->tests[t];
        // Maximum scores run from 10 (t = 41) to 50 (t = 40).
        test.maxScore = static_cast<std::int16_t>(10 + t % 41);
        test.weight = static_cast<float>(t % 3) * 0.5f;  // some tests weigh nothing
        total += test.weight;
        for (int s = 1; s < STUDENT_SLOTS; ++s) {
            // Of the 100 possible values, 0 to 4 mean no score and 5 to 7 excused: s = 1, t = 6
            // gives 103 % 100 = 3, no score. The + 1 in the score's modulus lets the full maximum
            // occur.
            const int mix = (s * 37 + t * 11) % 100;
            record->rawScores(s, t) =
                mix < 5   ? NO_SCORE
                : mix < 8 ? EXCUSED
                          : static_cast<float>((s * 7 + t * 13) % (test.maxScore * 10 + 1)) / 10.0f;
        }
    }
    // The sum of the weights has to be stored before the marks are derived.
    record->totalWeight = total;
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

void BM_WeightChange(benchmark::State& state) {
    auto record = fullClass();
    const SetupRecord setup;
    int test = 0;
    for (auto _ : state) {
        // Goes through tests 1 to MAX_TESTS and starts again. The weights themselves stay as
        // built.
        recalculateAfterWeightChange(*record, setup, test % MAX_TESTS + 1);
        ++test;
        benchmark::DoNotOptimize(record->students[1].average);
    }
}
BENCHMARK(BM_WeightChange);

void BM_EditScreensOpen(benchmark::State& state) {
    auto record = fullClass();
    const SetupRecord setup;
    for (auto _ : state) {
        recalculateAll(*record, setup);
        benchmark::DoNotOptimize(record->weightedScores(MAX_ONLINE, MAX_TESTS));
    }
}
BENCHMARK(BM_EditScreensOpen);

void BM_DeriveAllMarks(benchmark::State& state) {
    auto record = fullClass();
    const SetupRecord setup;
    for (auto _ : state) {
        deriveAllMarks(*record, setup);
        benchmark::DoNotOptimize(record->tests[MAX_TESTS].average);
    }
}
BENCHMARK(BM_DeriveAllMarks);

}  // namespace
}  // namespace svnx
