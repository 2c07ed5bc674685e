// Loading and saving a full class (90 online and 30 offline students, 90 tests) on the virtual
// PC's drives. The yardstick is the plain copy of the same bytes with the flush: a load or save
// moves the header and 14 blocks, one transfer each, and should cost about as much.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "logic/classfile/class_file_format.h"
#include "platform/virtual/virtual_platform.h"
#include "services/file_services.h"
#include "services/program_context.h"

namespace svnx {
namespace {

std::unique_ptr<ClassRecord> fullClass() {
    auto record = std::make_unique<ClassRecord>();
    record->className = "FULL";
    record->schoolName = "Benchmark Secondary School";
    record->onlineCount = MAX_ONLINE;
    record->offlineCount = MAX_OFFLINE;
    record->testCount = MAX_TESTS;
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        record->students[s].name = "Student, Number " + std::to_string(s);
        record->students[s].category1 = "HR " + std::to_string(s % 7);
    }
    for (int t = 1; t <= MAX_TESTS; ++t) {
        TestEntry& test = record->tests[t];
        test.name = "T" + std::to_string(t);
        test.description = "Unit test number " + std::to_string(t);
        test.date = "26-12-13";
        test.maxScore = static_cast<std::int16_t>(10 + t % 41);
        test.weight = 1.0f;
        for (int s = 1; s < STUDENT_SLOTS; ++s)
            record->rawScores(s, t) = static_cast<float>((s * 7 + t * 13) % (test.maxScore + 1));
    }
    record->totalWeight = MAX_TESTS;
    return record;
}

// The program context on a virtual PC whose data directory is C:\SVNX.
struct Desk {
    VirtualPlatform platform;
    ProgramContext ctx{platform};

    Desk() {
        platform.files->makeDirectory("C:\\SVNX");
        ctx.data.dataDrive = "C:\\";
        ctx.data.dataDirectory = "C:\\SVNX";
        ctx.classRecord = *fullClass();
    }
};

void BM_SaveClass(benchmark::State& state) {
    Desk desk;
    for (auto _ : state) {
        desk.ctx.classRecord.changesMade = true;
        saveClass(desk.ctx);
        if (desk.ctx.classRecord.changesMade) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(
                                                     encodeClassFile(desk.ctx.classRecord).size()));
}
BENCHMARK(BM_SaveClass)->Unit(benchmark::kMicrosecond);

void BM_LoadClass(benchmark::State& state) {
    Desk desk;
    saveClass(desk.ctx);
    for (auto _ : state) {
        desk.ctx.classRecord.changesMade = true;
        loadClass(desk.ctx);
        if (desk.ctx.classRecord.changesMade) state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(
                                                     encodeClassFile(desk.ctx.classRecord).size()));
}
BENCHMARK(BM_LoadClass)->Unit(benchmark::kMicrosecond);

// The yardstick for a save: the same bytes written in one piece, flushed and renamed over.
void BM_CopyWithFlush(benchmark::State& state) {
    Desk desk;
    const std::vector<std::uint8_t> bytes = encodeClassFile(desk.ctx.classRecord);
    Files& files = *desk.platform.files;
    for (auto _ : state) {
        auto created = files.create("C:\\SVNX\\COPY.$$$");
        bool ok = created.ok() && created.value->write(bytes) == DosError::None &&
                  created.value->sync() == DosError::None &&
                  created.value->close() == DosError::None;
        ok = ok && files.rename("C:\\SVNX\\COPY.$$$", "C:\\SVNX\\COPY.SVD", true) == DosError::None;
        if (!ok) state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_CopyWithFlush)->Unit(benchmark::kMicrosecond);

// The yardstick for a load: the same bytes read in one piece.
void BM_ReadInOnePiece(benchmark::State& state) {
    Desk desk;
    saveClass(desk.ctx);
    Files& files = *desk.platform.files;
    std::vector<std::uint8_t> buffer(MAX_CLASS_HEADER_BYTES + CLASS_BODY_SIZE);
    for (auto _ : state) {
        auto opened = files.open("C:\\SVNX\\FULL.SVD", Access::Read, 0);
        if (!opened.ok() || !opened.value->read(buffer).ok()) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(BM_ReadInOnePiece)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace svnx
