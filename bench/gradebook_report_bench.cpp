// The gradebook reports of a full class (90 students, 90 tests, every score set) laid out into
// memory: the work of the report itself, without a printer or a file. And report 1 (30 pages)
// through the print channel to a file on the drives, against its layout alone in the same run.
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>

#include "logic/marks/recalculation.h"
#include "logic/reports/gradebook_report.h"
#include "logic/reports/printer_table.h"
#include "platform/virtual/virtual_platform.h"
#include "reports/channel_report_output.h"
#include "services/print_channel.h"
#include "services/print_sinks.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"

namespace {

using namespace svnx;

// Fills one class with reproducible data, lays its reports out into a byte collector and, for
// report 1, also sends the same job through the print channel, so that both timings rest on the
// same input. The record is built once, ahead of the timing loops. The caller's setup is changed
// here too (teacher name and printer codes), so the same setup has to be passed on to the report.
// Each benchmark hands record, setup and job to printGradebookReport, and only the output object
// differs.
std::unique_ptr<ClassRecord> reportClass(SetupRecord& setup) {
    setup.teacherName = "Johanna Marsh-Whitfield";
    applyPrinterTable(setup.printerCodes, 1, {});
    test_support::ScoreRows rows(MAX_ONLINE, std::vector<float>(MAX_TESTS));
    // Scores run from 0 to 20 in half points: s = 1, t = 5 gives 22 % 41 = 22, so 11.0. The rows
    // count from 0, while the record's students and tests below count from 1.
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
    // Runs last, once the scores are in the record, because the reports are given the record as it
    // stands.
    deriveAllMarks(*record, setup);
    return record;
}

ReportJob fullJob(ReportItem report) {
    ReportJob job;
    job.reportNumber = report;
    job.firstTest = 1;
    job.lastTest = MAX_TESTS;
    job.dateText = "Dec 14, 2026";
    return job;
}

void BM_GradebookReportFullClass(benchmark::State& state) {
    SetupRecord setup;
    const auto record = reportClass(setup);
    const ReportJob job = fullJob(static_cast<ReportItem>(state.range(0)));
    // Overwritten on each pass, so the counter holds the size of one report and not a sum.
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

// Counts only the calling thread's processor time, so waiting and work done on other threads stay
// out. 2 s and 500000 ns come to 2000.5 ms.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Reads the process's running total of write calls, so a caller needs the difference of two
// readings. Extraction splits at white space, which is why the name is compared with its colon.
// Without the file or the entry the result is 0.
long writeCalls() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long value = 0;
    while (io >> name >> value)
        if (name == "syscw:") return value;
    return 0;
}

// Counters: pages, writes (write(2) calls of one report to the file), file_ms and layout_ms
// (processor time of the report to the file and into memory), vs_layout (their ratio).
void BM_GradebookReportToFile(benchmark::State& state) {
    // Declared before the context that is built on it, and so destroyed after it.
    VirtualPlatform platform;
    ProgramContext ctx(platform);
    const auto record = reportClass(ctx.setup);
    const ReportJob job = fullJob(ReportItem::Gradebook1);
    double fileMs = 0, layoutMs = 0;
    long writes = 0;
    std::size_t pages = 0;
    for (auto _ : state) {
        double start = threadCpuMs();
        test_support::CollectingReportOutput memory;
        benchmark::DoNotOptimize(printGradebookReport(*record, ctx.setup, job, memory));
        layoutMs += threadCpuMs() - start;
        // Pages are counted by their form feeds, after the layout time has been taken.
        pages =
            static_cast<std::size_t>(std::count(memory.bytes.begin(), memory.bytes.end(), '\f'));

        start = threadCpuMs();
        const long before = writeCalls();
        ctx.print.destination = "REPORT.TXT";
        // The stream is opened anew for each pass and before the output object is built on the
        // context.
        ctx.print.stream = openPrintSink(ctx, ctx.print.destination, true);
        ChannelReportOutput out(ctx);
        // The stream is closed only if the report finished, and a failed close also ends the
        // benchmark. The second reading of the write calls comes after the close, so writes made
        // while closing are included.
        if (printGradebookReport(*record, ctx.setup, job, out) != ReportEnd::Finished ||
            !closePrintStream(ctx)) {
            state.SkipWithError("the report did not reach the file");
            return;
        }
        writes = writeCalls() - before;
        fileMs += threadCpuMs() - start;
    }
    // The times are averages per pass, while pages and writes come from the last pass. The ratio
    // can use the plain sums because the number of passes cancels out.
    const double n = static_cast<double>(state.iterations());
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["writes"] = static_cast<double>(writes);
    state.counters["file_ms"] = fileMs / n;
    state.counters["layout_ms"] = layoutMs / n;
    state.counters["vs_layout"] = fileMs / layoutMs;
}
BENCHMARK(BM_GradebookReportToFile)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
