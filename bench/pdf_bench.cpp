// Print jobs as PDF: laying out the printer test page, and drawing it and a 10-page text job
// as PDF documents. The goal is 20 ms of processor time a page at most.
#include <benchmark/benchmark.h>

#include "logic/reports/print_output.h"
#include "logic/reports/print_render.h"
#include "logic/reports/printer_table.h"
#include "services/print_pdf.h"

namespace {

using namespace svnx;

PrinterControlSet laser() {
    PrinterControlSet codes;
    applyPrinterTable(codes, 27, {});
    return codes;
}

// Ten pages of 60 lines of 80 characters, box characters among them, with a bold heading.
std::string tenPageJob(const PrinterControlSet& codes) {
    std::string job = codes.initialise;
    for (int page = 1; page <= 10; ++page) {
        job += codes.boldOn + "Class list, page " + std::to_string(page) + codes.boldOff + "\r\n";
        for (int line = 1; line < 60; ++line) {
            std::string text = "\xB3 Student " + std::to_string(line) + " ";
            while (text.size() < 80) text += "87.5 \xB3 ";
            text.resize(80);
            job += text + "\r\n";
        }
        job += "\f";
    }
    return job;
}

void BM_LayOutTestPage(benchmark::State& state) {
    const PrinterControlSet codes = laser();
    const std::string page = printerTestPage("HP LaserJet IID", codes);
    for (auto _ : state) benchmark::DoNotOptimize(renderPrintJob(page, codes, LETTER_PAPER));
}
BENCHMARK(BM_LayOutTestPage)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_TestPagePdf(benchmark::State& state) {
    const PrinterControlSet codes = laser();
    const std::string page = printerTestPage("HP LaserJet IID", codes);
    for (auto _ : state) benchmark::DoNotOptimize(printJobPdf(page, codes, PaperKind::Letter));
    state.SetItemsProcessed(state.iterations());  // pages
}
BENCHMARK(BM_TestPagePdf)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_TenPageTextJobPdf(benchmark::State& state) {
    const PrinterControlSet codes = laser();
    const std::string job = tenPageJob(codes);
    for (auto _ : state) benchmark::DoNotOptimize(printJobPdf(job, codes, PaperKind::Letter));
    state.SetItemsProcessed(state.iterations() * 10);  // pages
}
BENCHMARK(BM_TenPageTextJobPdf)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
