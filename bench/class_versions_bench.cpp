// Keeping versions: a save of a full class on the real file system with the replaced file kept
// as a version (and the versions pruned), against the same save without; and one keep that
// prunes a folder of 1,000 old versions. Every save includes its syncs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logic/classfile/class_file_format.h"
#include "platform/host/drive_files.h"
#include "platform/host/host_versions.h"
#include "platform/virtual/temporary_folder.h"
#include "versions/class_versions.h"

namespace svnx {
namespace {

namespace fs = std::filesystem;

// The bytes of a full class: 90 online and 30 offline students, 90 tests.
std::vector<std::uint8_t> fullClassBytes() {
    ClassRecord record;
    record.className = "FULL";
    record.onlineCount = MAX_ONLINE;
    record.offlineCount = MAX_OFFLINE;
    record.testCount = MAX_TESTS;
    for (int s = 1; s < STUDENT_SLOTS; ++s)
        record.students[s].name = "Student " + std::to_string(s);
    for (int t = 1; t <= MAX_TESTS; ++t) {
        record.tests[t].name = "T" + std::to_string(t);
        record.tests[t].maxScore = 50;
        record.tests[t].weight = 1.0f;
        for (int s = 1; s < STUDENT_SLOTS; ++s)
            record.rawScores(s, t) = static_cast<float>((s * 7 + t * 13) % 51);
    }
    record.totalWeight = MAX_TESTS;
    return encodeClassFile(record);
}

DateTime today() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0};
}

void save(benchmark::State& state, bool keepVersions) {
    TemporaryFolder folder("svnx-bench-versions");
    DriveFiles files({{'C', folder.path()}}, 'C');
    const std::vector<std::uint8_t> bytes = fullClassBytes();
    const VersionPruning rule = classVersionPruning(today());
    for (auto _ : state) {
        auto made = files.replace("C:\\FULL.SVD");
        bool ok = made.ok() && made.value->write(bytes) == DosError::None;
        if (ok && keepVersions) made.value->keepReplacedVersion(rule);
        ok = ok && made.value->commit() == DosError::None &&
             made.value->versionError() == DosError::None;
        if (!ok) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_SaveWithoutVersions(benchmark::State& state) {
    save(state, false);
}
BENCHMARK(BM_SaveWithoutVersions)->Unit(benchmark::kMicrosecond);

void BM_SaveKeepingVersions(benchmark::State& state) {
    save(state, true);
}
BENCHMARK(BM_SaveKeepingVersions)->Unit(benchmark::kMicrosecond);

// One keep into a folder of 1,000 old versions (one an hour, back 41 days): all but the rule's
// are removed. The versions are small; the pruning is what is timed, with the keep's copy.
void BM_KeepPruningAThousand(benchmark::State& state) {
    TemporaryFolder folder("svnx-bench-prune");
    DriveFiles files({{'C', folder.path()}}, 'C');
    std::ofstream(folder.path() / "FULL.SVD") << "the class";
    const fs::path versions = folder.path() / VERSIONS_FOLDER / "FULL.SVD";
    const VersionPruning rule = classVersionPruning(today());
    const std::time_t now = std::time(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(versions);
        fs::create_directories(versions);
        for (int i = 1; i <= 1000; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%011lld.000000000-%08x",
                          static_cast<long long>(now - i * 3600), i);
            std::ofstream(versions / name) << "v";
        }
        state.ResumeTiming();
        if (files.keepVersion("C:\\FULL.SVD", rule) != DosError::None)
            state.SkipWithError("keep failed");
    }
}
BENCHMARK(BM_KeepPruningAThousand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace svnx
