// The gradebook reports of a full class (90 students, 90 tests, every score set) laid out into
// memory: the work of the report itself, without a printer or a file.
#include <benchmark/benchmark.h>

#include "logic/marks/recalculation.h"
#include "logic/reports/gradebook_report.h"
#include "logic/reports/printer_table.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"

namespace {

using namespace svnx;

void BM_GradebookReportFullClass(benchmark::State& state) {
    SetupRecord setup;
    setup.teacherName = "Johanna Marsh-Whitfield";
    applyPrinterTable(setup.printerCodes, 1, {});
    test_support::ScoreRows rows(MAX_ONLINE, std::vector<float>(MAX_TESTS));
    for (int s = 0; s < MAX_ONLINE; ++s)
        for (int t = 0; t < MAX_TESTS; ++t)
            rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)] =
                static_cast<float>((s * 7 + t * 3) % 41) * 0.5f;
    auto record = test_support::buildClass(
        std::vector<test_support::TestColumn>(MAX_TESTS, {20, 1.1f}), rows);
    record->className = "CHEM-12B";
    for (int s = 1; s <= MAX_ONLINE; ++s)
        record->students[s].name = "Student number " + std::to_string(s) + " long";
    for (int t = 1; t <= MAX_TESTS; ++t) record->tests[t].date = "12-" + std::to_string(t);
    deriveAllMarks(*record, setup);

    ReportJob job;
    job.reportNumber = static_cast<ReportItem>(state.range(0));
    job.firstTest = 1;
    job.lastTest = MAX_TESTS;
    job.dateText = "Dec 14, 2026";
    std::size_t bytes = 0;
    for (auto _ : state) {
        test_support::CollectingReportOutput out;
        benchmark::DoNotOptimize(printGradebookReport(*record, setup, job, out));
        bytes = out.bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GradebookReportFullClass)
    ->Arg(2)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
