// The companion command's exchange of a full class (90 online and 30 offline students, 90
// tests) as CSV and JSON, each way, and its check of a folder of 1,000 classes.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/setup_record.h"
#include "logic/exchange/class_csv.h"
#include "logic/exchange/class_json.h"
#include "logic/marks/recalculation.h"
#include "tool/tool_commands.h"

namespace svnx {
namespace {

// Builds the class in memory and derives its marks last, so both exporters start from a complete
// record. Each call makes a new one on the heap, and the benchmarks call it before their timed
// loops.
std::unique_ptr<ClassRecord> fullClass() {
    auto record = std::make_unique<ClassRecord>();
    clearClassRecord(*record);
    record->schoolName = "Benchmark Secondary School";
    record->courseDescription = "Mathematics 12, all sections";
    record->onlineCount = MAX_ONLINE;
    record->offlineCount = MAX_OFFLINE;
    record->testCount = MAX_TESTS;
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        // The comma in the name makes the CSV writer and reader handle a quoted field for each
        // student.
        record->students[s].name = "Student, Number " + std::to_string(s);
        record->students[s].category1 = "HR " + std::to_string(s % 7);
        record->students[s].category2 = std::to_string(26040000 + s);
        record->students[s].absences = static_cast<std::int16_t>(s % 5);
    }
    for (int t = 1; t <= MAX_TESTS; ++t) {
        TestEntry& test = record->tests[t];
        test.name = "T" + std::to_string(t);
        test.description = "Unit test number " + std::to_string(t);
        test.date = "26-12-13";
        // Maximum scores run from 10 to 50: test 40 gets 50 and test 41 starts again at 10.
        test.maxScore = static_cast<std::int16_t>(10 + t % 41);
        test.weight = 1.0f;
        // The half mark gives every score a decimal part, and 0.5 is exact in a float. Student 1
        // on test 1 gets 20 % 12 + 0.5 = 8.5.
        for (int s = 1; s < STUDENT_SLOTS; ++s)
            record->rawScores(s, t) =
                static_cast<float>((s * 7 + t * 13) % (test.maxScore + 1)) + 0.5f;
        // One online student per test is excused: student 2 on test 1, student 1 on test 90. This
        // has to follow the score loop, which would overwrite the mark.
        record->rawScores(t % MAX_ONLINE + 1, t) = EXCUSED;
    }
    // The sum of the 90 weights of 1.0 set above; a change to those weights must be repeated here.
    record->totalWeight = MAX_TESTS;
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

void BM_ExportCsv(benchmark::State& state) {
    const auto record = fullClass();
    const SetupRecord setup;
    for (auto _ : state) benchmark::DoNotOptimize(classToCsv(*record, setup, 1, MAX_TESTS));
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

// The CSV read into a new class and the class file made of it.
void BM_ImportCsv(benchmark::State& state) {
    const SetupRecord setup;
    const std::string csv = classToCsv(*fullClass(), setup, 1, MAX_TESTS);
    auto empty = std::make_unique<ClassRecord>();
    clearClassRecord(*empty);
    auto record = std::make_unique<ClassRecord>();
    // Each pass starts from the cleared record, so students and tests of the previous import do
    // not remain. The copy is part of the measured time.
    for (auto _ : state) {
        *record = *empty;
        const RosterImport imported = importCsvRoster(*record, setup, csv);
        if (!imported.problems.empty()) state.SkipWithError("the CSV was refused");
        benchmark::DoNotOptimize(encodeClassFile(*record));
    }
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

// From the class file's bytes, as the command exports it.
void BM_ExportJson(benchmark::State& state) {
    const std::vector<std::uint8_t> file = encodeClassFile(*fullClass());
    // Decoding is timed along with the JSON writing; only the encoding of the file stays outside
    // the loop.
    for (auto _ : state) {
        const ClassFileResult loaded = decodeClassFile(file);
        benchmark::DoNotOptimize(classToJson(*loaded.record));
    }
}
BENCHMARK(BM_ExportJson)->Unit(benchmark::kMillisecond);

// The JSON is made once; each pass parses it and encodes the resulting record as class file bytes.
void BM_ImportJson(benchmark::State& state) {
    const std::string json = classToJson(*fullClass());
    for (auto _ : state) {
        const ClassJsonResult back = classFromJson(json);
        if (!back.record) state.SkipWithError("the JSON was refused");
        benchmark::DoNotOptimize(encodeClassFile(*back.record));
    }
}
BENCHMARK(BM_ImportJson)->Unit(benchmark::kMillisecond);

// "svnx-tool check" over a folder of 1,000 full classes on the host's disk.
void BM_CheckThousandClasses(benchmark::State& state) {
    // The process id keeps simultaneous runs in separate folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("svnx-check-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> file = encodeClassFile(*fullClass());
    for (int i = 0; i < 1000; ++i) {
        // The stream closes at the end of each pass, so every file is fully written before the
        // check reads it.
        std::ofstream out(folder / ("C" + std::to_string(i) + ".SVD"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    for (auto _ : state) {
        // New streams for each pass keep the report text from piling up.
        std::ostringstream out, err;
        if (runTool({"check", folder.string()}, out, err) != TOOL_OK)
            state.SkipWithError("check found a fault");
    }
    // Reached after a failed check too, since SkipWithError ends the loop without leaving the
    // function.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckThousandClasses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace svnx
