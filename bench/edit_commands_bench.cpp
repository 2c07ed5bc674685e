// The Edit screens' list commands on a full class (90 online and 30 offline students, 90
// tests): Arrange by average, by a test's results and inverted; deleting a test and a student
// with the marks recomputed; Alt-W scaling every test's weight; and Ctrl-Down on the Test
// screen, which also reports the bytes of the change against the least a terminal needs (the
// two exchanged lines, each placed, coloured and written): `bytes` estimates them charging a
// full colour code to every run, `writer_bytes` is what the terminal writer really sends.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "logic/edit/arrange.h"
#include "logic/edit/group_weights.h"
#include "logic/edit/offline_students.h"
#include "logic/marks/recalculation.h"
#include "platform/terminal/frame_writer.h"
#include "platform/terminal/screen_writer.h"
#include "platform/virtual/virtual_platform.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr Key CTRL_DOWN{0, 145}, CTRL_UP{0, 141};

void fillClass(ClassRecord& record) {
    clearClassRecord(record);
    record.className = "FULL";
    record.schoolName = "Bench School";
    record.onlineCount = MAX_ONLINE;
    record.offlineCount = MAX_OFFLINE;
    record.testCount = MAX_TESTS;
    for (int t = 1; t <= MAX_TESTS; ++t) {
        TestEntry& test = record.tests[t];
        test.name = "T" + std::to_string(t);
        test.date = "Mar " + std::to_string(t % 28 + 1);
        test.maxScore = static_cast<std::int16_t>(10 + t % 40);
        test.weight = t <= 10 ? 10.0f : 0.0f;
    }
    record.totalWeight = 100.0f;
    for (int s = 1; s <= MAX_ONLINE + MAX_OFFLINE; ++s) {
        record.students[s].name = "Student, Number " + std::to_string(s);
        record.students[s].absences = static_cast<std::int16_t>(s % 7);
        for (int t = 1; t <= MAX_TESTS; ++t)
            record.rawScores(s, t) =
                static_cast<float>((s * 7 + t * 3) % (record.tests[t].maxScore + 1));
    }
    deriveAllMarks(record, SetupRecord{});
}

const ClassRecord& fullClass() {
    static const std::unique_ptr<ClassRecord> full = [] {
        auto record = std::make_unique<ClassRecord>();
        fillClass(*record);
        return record;
    }();
    return *full;
}

// Runs `work` on a fresh copy of the full class each time; the copy is not timed.
template <class Work>
void onFreshCopies(benchmark::State& state, Work work) {
    auto record = std::make_unique<ClassRecord>();
    for (auto _ : state) {
        state.PauseTiming();
        *record = fullClass();
        state.ResumeTiming();
        work(*record);
        benchmark::DoNotOptimize(record->students[1].average);
    }
}

const ArrangeSettings SETTINGS{5, 3, "Homeroom", "Student No."};
double halfway() {
    return 0.5;
}

void BM_ArrangeByAverage(benchmark::State& state) {
    onFreshCopies(
        state, [](ClassRecord& r) { arrangeStudents(r, ArrangeItem::Average, SETTINGS, halfway); });
}
BENCHMARK(BM_ArrangeByAverage)->Unit(benchmark::kMicrosecond);

void BM_ArrangeByTestResults(benchmark::State& state) {
    onFreshCopies(state, [](ClassRecord& r) {
        arrangeStudents(r, ArrangeItem::TestResults, SETTINGS, halfway);
    });
}
BENCHMARK(BM_ArrangeByTestResults)->Unit(benchmark::kMicrosecond);

void BM_ArrangeInverted(benchmark::State& state) {
    onFreshCopies(
        state, [](ClassRecord& r) { arrangeStudents(r, ArrangeItem::Invert, SETTINGS, halfway); });
}
BENCHMARK(BM_ArrangeInverted)->Unit(benchmark::kMicrosecond);

// Alt-D on test 1: every later column moves up, every student's average is recomputed.
void BM_DeleteTest(benchmark::State& state) {
    onFreshCopies(state, [](ClassRecord& r) { deleteTest(r, SetupRecord{}, 1); });
}
BENCHMARK(BM_DeleteTest)->Unit(benchmark::kMicrosecond);

// Alt-D on student 1: every later student moves up, every test average is recomputed.
void BM_DeleteStudent(benchmark::State& state) {
    onFreshCopies(state, [](ClassRecord& r) { deleteOnlineStudent(r, 1); });
}
BENCHMARK(BM_DeleteStudent)->Unit(benchmark::kMicrosecond);

// Alt-W on all 90 tests: the scaling, its rounding correction and the recalculation.
void BM_GroupWeightsAllTests(benchmark::State& state) {
    onFreshCopies(state, [](ClassRecord& r) {
        const WeightGroup group = allTestsGroup(r);
        const ScaledWeights scaled = scaleGroup(r, group, 70.0f);
        applyGroupWeights(r, SetupRecord{}, group, scaled, false);
    });
}
BENCHMARK(BM_GroupWeightsAllTests)->Unit(benchmark::kMicrosecond);

// Bytes a terminal needs for a run: its cursor position, its colours and its characters.
std::size_t runBytes(const ScreenRun& run) {
    const std::size_t position =
        4 + std::to_string(run.row).size() + std::to_string(run.col).size();
    const std::size_t colours = 12;  // "ESC[0;97;41m"-sized
    std::size_t text = 0;
    for (wchar_t c : run.text) text += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    return position + colours + text;
}

void BM_CtrlDown(benchmark::State& state) {
    VirtualPlatform platform;
    ProgramContext ctx(platform);
    fillClass(ctx.classRecord);
    ctx.setup.cursorColour = 4;
    setSound(ctx, false);
    EditSession session(ctx);
    session.open();
    const ScreenGrid before = ctx.platform.console->screen();
    session.handleKey(CTRL_DOWN);
    const ScreenGrid after = ctx.platform.console->screen();
    const auto runs = screenChanges(&before, after, ColourMode::Colours16);
    std::size_t bytes = 0, cells = 0;
    for (const ScreenRun& run : runs) {
        bytes += runBytes(run);
        cells += run.text.size();
    }
    // What the terminal writer really sends for the change to an xterm-256color terminal that
    // shows the screen before it (the frame's synchronized-output wrapper aside).
    std::string error;
    const TerminalControls controls = *readTerminalControls("xterm-256color", error);
    TerminalState terminal;
    std::string out;
    appendRuns(out, controls, ColourMode::Colours16,
               screenChanges(nullptr, before, ColourMode::Colours16), {80, 50}, terminal);
    out.clear();
    appendRuns(out, controls, ColourMode::Colours16, runs, {80, 50}, terminal);
    const std::size_t written = out.size();
    // The least: both lines of 37 characters, each placed, coloured (twice: the cursor's cell
    // and the rest) and written.
    ScreenRun line;
    line.row = 5;
    line.col = 3;
    line.text = std::wstring(37, L'x');
    const std::size_t least = 2 * (runBytes(line) + 12);
    for (auto _ : state) {
        session.handleKey(CTRL_UP);
        session.handleKey(CTRL_DOWN);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["runs"] = static_cast<double>(runs.size());
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["least_bytes"] = static_cast<double>(least);
    state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(least);
    state.counters["writer_bytes"] = static_cast<double>(written);
    state.counters["writer_ratio"] = static_cast<double>(written) / static_cast<double>(least);
}
BENCHMARK(BM_CtrlDown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace svnx
