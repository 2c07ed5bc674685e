// Printing: a full screen image through the print channel to a file on the drives, the printer
// test page to a host port, and one key of the list picker.
#include <benchmark/benchmark.h>

#include "platform/host/host_printers.h"
#include "platform/virtual/virtual_platform.h"
#include "reports/choose_printer_screen.h"
#include "services/print_channel.h"
#include "services/print_sinks.h"
#include "toolkit/list_picker.h"
#include "toolkit/toolkit.h"

namespace {

using namespace svnx;

// A full screen of box characters and text, drawn without the program's thread.
struct Bench {
    VirtualPlatform platform;
    ProgramContext ctx{platform};
    Bench() {
        clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
        drawScreenFrame(ctx, 3, Role::White);
        for (int row = 2; row <= 49; ++row) printAt(ctx, row, 3, std::string(76, '\xC4'));
        ctx.setup.printerName = "HP LaserJet IID";
        applyPrinterTable(ctx.setup.printerCodes, 27, {});
    }
};

void BM_ScreenImageToFile(benchmark::State& state) {
    Bench b;
    b.ctx.print.boxCharsHigh = false;
    for (auto _ : state) {
        b.ctx.print.destination = "SHOT.TXT";
        b.ctx.print.stream = openPrintSink(b.ctx, b.ctx.print.destination, true);
        printScreenImage(b.ctx);
    }
}
BENCHMARK(BM_ScreenImageToFile)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_TestPageToHostPort(benchmark::State& state) {
    Bench b;
    HostPrinterOptions options;
    options.ports["LPT1"] = "/dev/null";
    b.platform.printers = std::make_unique<HostPrinters>(options);
    for (auto _ : state) printTestPage(b.ctx);
}
BENCHMARK(BM_TestPageToHostPort)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Keys typed ahead into a 44-row picker over 500 items, ending with Esc; the time is per key.
void BM_PickerKey(benchmark::State& state) {
    Bench b;
    setTypeAhead(b.ctx, true);
    std::vector<std::string> items;
    for (int i = 1; i <= LIST_CAPACITY; ++i) items.push_back("Lesson plan " + std::to_string(i));
    setListItems(b.ctx, items);
    PickerOptions o;
    o.top = 4;
    o.left = 7;
    o.bottom = 47;
    o.width = 68;
    o.title = "Pick/Begin Lesson Plan";
    constexpr int KEYS = 1000;
    for (auto _ : state) {
        {
            std::lock_guard lock(b.platform.state().mutex);
            for (int i = 0; i < KEYS; ++i)
                b.platform.state().keys.push_back(Key{0, i % 50 < 25 ? scan::PgDn : scan::Up});
            b.platform.state().keys.push_back(Key{27, 1});
        }
        benchmark::DoNotOptimize(pickFromList(b.ctx, LIST_CAPACITY, o));
    }
    state.SetItemsProcessed(state.iterations() * KEYS);
}
BENCHMARK(BM_PickerKey)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
