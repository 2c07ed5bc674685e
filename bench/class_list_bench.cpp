// Building the class list of a data directory of 1,000 files, 95 of them class files: the
// directory search, the split into classes and subdirectories (90 classes kept), the free
// space and the sorted grid entries the class list screen draws.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "classfile/data_location_service.h"
#include "logic/classfile/data_location_rules.h"
#include "platform/virtual/virtual_platform.h"
#include "services/program_context.h"

namespace svnx {
namespace {

void BM_BuildClassList(benchmark::State& state) {
    VirtualPlatform platform;
    ProgramContext ctx{platform};
    platform.files->makeDirectory("C:\\DATA");
    const auto folder = platform.driveFolder('C') / "DATA";
    for (int i = 0; i < 1000; ++i) {
        const std::string number = std::to_string(1000 + i).substr(1);
        const std::string name = i < 95 ? "CLASS" + number + ".SVD" : "NOTE" + number + ".TXT";
        std::ofstream(folder / name) << "x";
    }
    std::size_t shown = 0;
    for (auto _ : state) {
        if (!listClasses(ctx, "C:\\", "C:\\DATA")) state.SkipWithError("listing failed");
        const auto entries = classListEntries(ctx.data, ListOrder::ClassesFirst);
        shown = entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    if (ctx.data.classNames.size() != 90) state.SkipWithError("not 90 classes");
    state.counters["entries"] = static_cast<double>(shown);
}
BENCHMARK(BM_BuildClassList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace svnx
