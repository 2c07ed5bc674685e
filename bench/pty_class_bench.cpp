// The real program on a pseudo-terminal of 80 x 50: its start-up against other programs started
// in the same run, and the keys of the Edit screens on a full class.
//
// BM_PtyStartupAgainstPeers starts, round by round, the program (to its Main Menu), `dialog
// --msgbox`, `less` on a text file and `cat` (a bare process waiting for input), each on a
// pseudo-terminal of its own. Counters: the median processor time of each (program_cpu_ms,
// dialog_cpu_ms, less_cpu_ms, bare_cpu_ms) and the program's against dialog's and less's
// (vs_dialog, vs_less), and the median of the page faults each took (program_faults ...). A
// peer that is not installed gives no counters.
//
// BM_PtyFullClassKeys opens a class of 90 online and 30 offline students and 90 tests (test 1
// carried forward, so that Alt-C works out a coefficient for every later test) and presses
// each key a number of times. Counters per key: <key>_cpu_us (the median processor time the
// key cost the program), <key>_bytes and <key>_writes (the mean of the bytes and write(2)
// calls), for a cursor move (down), a score typed with Enter (score), PgDn (pgdn), Alt-Z
// (zoom) and Alt-C (stats).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/marks/recalculation.h"
#include "logic/marks/trends.h"
#include "platform/virtual/temporary_folder.h"
#include "pty_program.h"

namespace {

using namespace svnx;
using namespace svnx::bench;

constexpr int ROUNDS = 9;
constexpr int PEER_SETTLE_MS = 300;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double cpuMs(const ProcessIo& io) {
    return static_cast<double>(io.cpuNanoseconds) / 1e6;
}

// Starts the program or a peer and returns its processor time and faults once it waits;
// nothing when it did not show what it should.
std::optional<ProcessIo> startCpu(const std::vector<std::string>& argv,
                                  const std::filesystem::path& folder, int settleMs,
                                  std::string_view shows) {
    PtyProgram program(argv, environmentFor(folder), folder);
    program.settle(settleMs);
    if (program.output().find(shows) == std::string::npos) return std::nullopt;
    return program.io();
}

void BM_PtyStartupAgainstPeers(benchmark::State& state) {
    svnx::TemporaryFolder folder;
    {
        // The first run of all installs the data files; it is not measured.
        PtyProgram first({programPath()}, environmentFor(folder.path()), folder.path());
        first.settle(TITLE_MS);
        std::ofstream lines(folder.path() / "lines.txt");
        for (int i = 1; i <= 400; ++i) lines << "Line " << i << " of a plain text file\n";
    }
    const std::optional<std::string> dialog = installed("dialog");
    const std::optional<std::string> less = installed("less");
    const std::optional<std::string> cat = installed("cat");
    std::map<std::string, std::vector<double>> cpu, faults;
    auto record = [&](const std::string& name, const std::optional<ProcessIo>& io) {
        if (!io) return;
        cpu[name].push_back(cpuMs(*io));
        faults[name].push_back(static_cast<double>(io->minorFaults));
    };
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            const auto program = startCpu({programPath()}, folder.path(), TITLE_MS, "Menu");
            if (!program) {
                state.SkipWithError("the Main Menu did not appear");
                return;
            }
            record("program", program);
            if (dialog)
                record("dialog", startCpu({*dialog, "--msgbox", "Hello from the bench", "8", "40"},
                                          folder.path(), PEER_SETTLE_MS, "Hello"));
            if (less)
                record("less",
                       startCpu({*less, "lines.txt"}, folder.path(), PEER_SETTLE_MS, "Line 1 "));
            if (cat) record("bare", startCpu({*cat}, folder.path(), PEER_SETTLE_MS, ""));
        }
    }
    for (const auto& [name, values] : cpu) state.counters[name + "_cpu_ms"] = median(values);
    for (const auto& [name, values] : faults) state.counters[name + "_faults"] = median(values);
    const double program = median(cpu["program"]);
    if (!cpu["dialog"].empty()) state.counters["vs_dialog"] = program / median(cpu["dialog"]);
    if (!cpu["less"].empty()) state.counters["vs_less"] = program / median(cpu["less"]);
}
BENCHMARK(BM_PtyStartupAgainstPeers)->Iterations(1)->Unit(benchmark::kMillisecond);

// 90 online and 30 offline students on 90 tests, test 1 the carried-forward column, every
// mark set but a few no scores and excused ones.
std::unique_ptr<ClassRecord> fullClass() {
    auto record = std::make_unique<ClassRecord>();
    record->className = "FULL";
    record->schoolName = "Benchmark Secondary School";
    record->onlineCount = MAX_ONLINE;
    record->offlineCount = MAX_OFFLINE;
    record->testCount = MAX_TESTS;
    float total = 0.0f;
    for (int s = 1; s < STUDENT_SLOTS; ++s)
        record->students[s].name = "Student, Number " + std::to_string(s);
    for (int t = 1; t <= MAX_TESTS; ++t) {
        TestEntry& test = record->tests[t];
        test.name = t == 1 ? std::string(FORWARDED_TEST_NAME) : "T" + std::to_string(t);
        test.date = "26-12-13";
        test.maxScore = static_cast<std::int16_t>(10 + t % 41);
        test.weight = t == 1 ? 10.0f : static_cast<float>(t % 3) * 0.5f;
        total += test.weight;
        for (int s = 1; s < STUDENT_SLOTS; ++s) {
            const int mix = (s * 37 + t * 11) % 100;
            record->rawScores(s, t) =
                t > 1 && mix < 5 ? NO_SCORE
                : t > 1 && mix < 8
                    ? EXCUSED
                    : static_cast<float>((s * 7 + t * 13) % (test.maxScore * 10 + 1)) / 10.0f;
        }
    }
    record->totalWeight = total;
    deriveAllMarks(*record, SetupRecord{});
    return record;
}

struct KeyFigures {
    std::vector<double> cpuUs;
    double bytes = 0;
    double writes = 0;
};

// Sends the keys and waits until the program is quiet; what it cost goes to `figures`.
void measured(PtyProgram& program, std::string_view keys, KeyFigures& figures) {
    const ProcessIo before = program.io();
    program.send(keys);
    figures.bytes += static_cast<double>(program.settle());
    const ProcessIo after = program.io();
    figures.cpuUs.push_back(static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds) /
                            1e3);
    figures.writes += static_cast<double>(after.writes - before.writes);
}

void BM_PtyFullClassKeys(benchmark::State& state) {
    constexpr int TIMES = 8;
    constexpr const char *UP = "\x1b[A", *RIGHT = "\x1b[C", *PGDN = "\x1b[6~", *PGUP = "\x1b[5~",
                         *ALT_Z = "\x1bz",
                         *ALT_C =
                             "\x1b"
                             "c",
                         *ESC = "\x1b";
    svnx::TemporaryFolder folder;
    {
        PtyProgram first({programPath()}, environmentFor(folder.path()), folder.path());
        first.settle(TITLE_MS);
    }
    // The full class is the only one in the data directory: the class list opens on it.
    const std::filesystem::path data = folder.path() / "svnx" / "SVNX";
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().extension() == ".SVD") std::filesystem::remove(entry.path());
    {
        const std::vector<std::uint8_t> bytes = encodeClassFile(*fullClass());
        std::ofstream file(data / "FULL.SVD", std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::map<std::string, KeyFigures> keys;
    for (auto _ : state) {
        PtyProgram program({programPath()}, environmentFor(folder.path()), folder.path());
        program.settle(TITLE_MS);
        program.send("1");
        program.settle();
        program.send("\r");
        program.settle(1000);
        if (program.output().find("Test Screen") == std::string::npos) {
            state.SkipWithError("the class did not open");
            return;
        }
        program.send(RIGHT);  // the first student's score on the test
        program.settle();
        for (int i = 0; i < TIMES; ++i) measured(program, DOWN, keys["down"]);
        for (int i = 0; i < TIMES; ++i) {
            measured(program, i % 2 == 0 ? "13\r" : "12.5\r", keys["score"]);
            program.send(UP);
            program.settle();
        }
        for (int i = 0; i < TIMES; ++i) {
            measured(program, PGDN, keys["pgdn"]);
            program.send(PGUP);
            program.settle();
        }
        for (int i = 0; i < TIMES; ++i) measured(program, ALT_Z, keys["zoom"]);
        for (int i = 0; i < TIMES; ++i) {
            measured(program, ALT_C, keys["stats"]);
            program.send(ESC);
            program.settle();
        }
        if (program.output().find("Class Stats") == std::string::npos) {
            state.SkipWithError("Alt-C showed no Class Stats");
            return;
        }
    }
    for (const auto& [name, figures] : keys) {
        const double n = static_cast<double>(figures.cpuUs.size());
        state.counters[name + "_cpu_us"] = median(figures.cpuUs);
        state.counters[name + "_bytes"] = figures.bytes / n;
        state.counters[name + "_writes"] = figures.writes / n;
    }
}
BENCHMARK(BM_PtyFullClassKeys)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
