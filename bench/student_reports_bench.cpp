// The progress report and the individual grade report of a full class: 90 students, each with
// four comments, and 90 tests, laid out into memory (the byte stream a printer would get) and
// drawn as PDF documents. Goals: 20 ms of processor time for either byte stream, 2 ms a PDF page.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "logic/marks/recalculation.h"
#include "logic/reports/individual_report.h"
#include "logic/reports/printer_table.h"
#include "logic/reports/progress_report.h"
#include "services/print_pdf.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"

namespace {

using namespace svnx;

// Everything a report needs, kept together so that building it stays outside the timing. The
// unique_ptr makes it movable but not copyable.
struct FullClass {
    SetupRecord setup;
    std::unique_ptr<ClassRecord> record;
    TaggedComments comments;
    StudentSelection everyone = everyStudent(MAX_ONLINE);
};

// printerEntry picks the control codes that the reports are laid out with; the class itself is the
// same for every entry, so runs can be compared.
FullClass fullClass(int printerEntry) {
    FullClass c;
    c.setup.teacherName = "Johanna Marsh-Whitfield";
    applyPrinterTable(c.setup.printerCodes, printerEntry, {});
    test_support::ScoreRows rows(MAX_ONLINE, std::vector<float>(MAX_TESTS));
    // Scores run from 0 to 20 in half steps, within the 20 given to each column below: s = 5, t =
    // 1 gives 38 * 0.5 = 19, and t = 2 wraps round to 0.
    for (int s = 0; s < MAX_ONLINE; ++s)
        for (int t = 0; t < MAX_TESTS; ++t)
            rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)] =
                static_cast<float>((s * 7 + t * 3) % 41) * 0.5f;
    c.record = test_support::buildClass(
        std::vector<test_support::TestColumn>(MAX_TESTS, {20, 1.1f}), rows);
    c.record->schoolName = "Lakeside Collegiate Institute";
    c.record->schoolPhone = "(555) 014-2200";
    c.record->className = "CHEM-12B";
    c.record->courseDescription = "Chemistry, grade 12";
    // Students count from 1 here, unlike the score rows above, which count from 0. Comment slots
    // still start at 0, so slot 0 holds "Comment 1".
    for (int s = 1; s <= MAX_ONLINE; ++s) {
        c.record->students[s].name = "Student number " + std::to_string(s) + " long";
        for (int k = 0; k < COMMENT_SLOTS; ++k)
            c.comments[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] =
                "Comment " + std::to_string(k + 1) + " for a student who works steadily";
    }
    for (int t = 1; t <= MAX_TESTS; ++t) {
        c.record->tests[t].date = "12-" + std::to_string(t);
        c.record->tests[t].description = "Unit " + std::to_string(t) + " assignment";
    }
    // Comes after the scores and the setup are in place, because it works from both; the reports
    // then take the finished record as const.
    deriveAllMarks(*c.record, c.setup);
    return c;
}

// The range takes in all MAX_TESTS tests, and the date is fixed text, so the size of the output
// doesn't depend on the day of the run.
ReportJob jobFor(ReportItem item) {
    ReportJob job;
    job.reportNumber = item;
    job.firstTest = 1;
    job.lastTest = MAX_TESTS;
    job.dateText = "Dec 14, 2026";
    job.reportTitle = "FIRST TERM";
    job.gradeFormat = GradeFormat::Both;
    job.signatureLine = "yes";
    return job;
}

IndividualOptions individualOptions() {
    IndividualOptions o;
    o.includeComments = true;
    // Chosen for the same number of tests as jobFor selects; change the two together.
    o.commentLayout = commentLayoutFor(true, MAX_TESTS);
    o.includeAverages = true;
    o.includeAttendance = true;
    return o;
}

// Each call starts with an empty output, so nothing carries over between iterations. Any item
// other than Progress is laid out as the individual report.
std::string reportBytes(const FullClass& c, ReportItem item) {
    test_support::CollectingReportOutput out;
    if (item == ReportItem::Progress)
        printProgressPages(*c.record, c.setup, jobFor(item), c.everyone, c.comments, out);
    else
        printIndividualPages(*c.record, c.setup, jobFor(item), individualOptions(), c.everyone,
                             c.comments, out);
    return out.bytes;
}

// Counts form feeds, so a page counts only once it has been ended by one: "a\fb\f" gives 2.
std::int64_t pagesOf(const std::string& bytes) {
    return static_cast<std::int64_t>(std::count(bytes.begin(), bytes.end(), '\f'));
}

// Argument: the menu item, 3 or 11.
void BM_StudentReportBytes(benchmark::State& state) {
    const FullClass c = fullClass(1);
    const auto item = static_cast<ReportItem>(state.range(0));
    // Declared outside the loop to outlive it; the counter shows the size from the last iteration.
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = reportBytes(c, item);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StudentReportBytes)
    ->Arg(3)
    ->Arg(11)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The same reports for the LaserJet drawn as PDF; items processed are pages.
void BM_StudentReportPdf(benchmark::State& state) {
    const FullClass c = fullClass(27);
    // The bytes are laid out once, before the loop, so only the drawing is timed. The codes that
    // went into the job are also the ones handed to printJobPdf, and the two must match for it to
    // recognise them.
    const std::string job =
        c.setup.printerCodes.initialise + reportBytes(c, static_cast<ReportItem>(state.range(0)));
    const std::int64_t pages = pagesOf(job);
    for (auto _ : state)
        benchmark::DoNotOptimize(printJobPdf(job, c.setup.printerCodes, PaperKind::Letter));
    // Each iteration draws the whole job, so 10 iterations of a 90-page job count as 900 items and
    // the rate reads as pages per second.
    state.SetItemsProcessed(state.iterations() * pages);
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_StudentReportPdf)
    ->Arg(3)
    ->Arg(11)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
