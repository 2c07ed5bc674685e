// The graphs on a full class: 90 online students and 90 tests. The figures alone (a student's
// two series, a test's and the class's counts and statistics, a rescaling), and the screens on
// the virtual PC: drawing each graph, paging to the next student, scrolling, one adjustment
// through the menu and its dialogue.
//
// Counters of BM_GraphRepaintBytes: the bytes an xterm-256color terminal is sent for a whole
// screen, for paging to the next student and for a scroll of the student graph.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/marks/recalculation.h"
#include "logic/stats/graphs.h"
#include "platform/terminal/frame_writer.h"
#include "stats/graph_screen.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using testing::ProgramRunner;

std::unique_ptr<ClassRecord> fullClass() {
    auto record = std::make_unique<ClassRecord>();
    record->className = "BENCH";
    record->onlineCount = MAX_ONLINE;
    record->testCount = MAX_TESTS;
    float total = 0.0f;
    for (int t = 1; t <= MAX_TESTS; ++t) {
        TestEntry& test = record->tests[t];
        test.name = t == 1 ? "So.Far" : "T" + std::to_string(t);
        test.date = "D" + std::to_string(t);
        test.maxScore = static_cast<std::int16_t>(10 + t % 41);
        test.weight = t == 1 ? 10.0f : static_cast<float>(t % 3) * 0.5f;
        total += test.weight;
        for (int s = 1; s < STUDENT_SLOTS; ++s) {
            const int mix = (s * 37 + t * 11) % 100;
            record->students[s].name = "Student " + std::to_string(s);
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

// --- The figures alone ------------------------------------------------------------------------

void BM_GraphFiguresStudentSeries(benchmark::State& state) {
    const auto record = fullClass();
    int s = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(studentSeries(*record, s % MAX_ONLINE + 1));
        ++s;
    }
}
BENCHMARK(BM_GraphFiguresStudentSeries)->Unit(benchmark::kMicrosecond);

void BM_GraphFiguresTest(benchmark::State& state) {
    const auto record = fullClass();
    const SetupRecord setup;
    int t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frequencyStats(*record, setup, {GraphKind::Test, t % 89 + 2}));
        ++t;
    }
}
BENCHMARK(BM_GraphFiguresTest)->Unit(benchmark::kMicrosecond);

void BM_GraphFiguresAdjustment(benchmark::State& state) {
    const auto record = fullClass();
    const SetupRecord setup;
    const GraphItem item{GraphKind::Test, 45};
    const FrequencyStats unadjusted = frequencyStats(*record, setup, item);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            adjustedFrequencyStats(*record, setup, item, unadjusted, Adjustment{170, 70}));
}
BENCHMARK(BM_GraphFiguresAdjustment)->Unit(benchmark::kMicrosecond);

// --- The screens on the virtual PC ------------------------------------------------------------

// Shows the graph of `item` over and over: each Alt-E leaves it and draws it again.
void drawAgainAndAgain(benchmark::State& state, GraphItem item) {
    ProgramRunner run;
    run.ctx().classRecord = *fullClass();
    run.start([item](ProgramContext& ctx) {
        bool locked = false;
        const GraphHooks hooks;
        for (;;) showGraphs(ctx, item, 2, locked, hooks);
    });
    for (auto _ : state) run.press(testing::alt('E'));
    benchmark::DoNotOptimize(run.row(1));
}

void BM_GraphDrawStudent(benchmark::State& state) {
    drawAgainAndAgain(state, {GraphKind::Student, 1});
}
BENCHMARK(BM_GraphDrawStudent)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_GraphDrawTest(benchmark::State& state) {
    drawAgainAndAgain(state, {GraphKind::Test, 45});
}
BENCHMARK(BM_GraphDrawTest)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_GraphDrawClass(benchmark::State& state) {
    drawAgainAndAgain(state, {GraphKind::Class, 0});
}
BENCHMARK(BM_GraphDrawClass)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// One graph kept open, handed keys.
struct OpenGraph {
    explicit OpenGraph(GraphItem item) {
        run.ctx().classRecord = *fullClass();
        run.start([item](ProgramContext& ctx) {
            bool locked = false;
            const GraphHooks hooks;
            for (;;) showGraphs(ctx, item, 2, locked, hooks);
        });
    }
    ProgramRunner run;
};

void BM_GraphPageToNextStudent(benchmark::State& state) {
    OpenGraph g({GraphKind::Student, 1});
    for (auto _ : state) g.run.press(testing::PGUP);
    benchmark::DoNotOptimize(g.run.row(1));
}
BENCHMARK(BM_GraphPageToNextStudent)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_GraphScrollStudent(benchmark::State& state) {
    OpenGraph g({GraphKind::Student, 1});
    bool earlier = true;
    for (auto _ : state) {
        g.run.press(earlier ? testing::DOWN : testing::UP);
        earlier = !earlier;
    }
    benchmark::DoNotOptimize(g.run.row(44));
}
BENCHMARK(BM_GraphScrollStudent)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Esc, "Try a different SD and average.", Enter on the SD and Enter on the average: the menu,
// the dialogue and the adjusted bars and panel.
void BM_GraphAdjustment(benchmark::State& state) {
    OpenGraph g({GraphKind::Test, 45});
    for (auto _ : state) {
        g.run.press(testing::ESC);
        g.run.press(testing::ch('2'));
        g.run.press(testing::ENTER);
        g.run.press(testing::ENTER);
    }
    benchmark::DoNotOptimize(g.run.row(36));
}
BENCHMARK(BM_GraphAdjustment)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// --- What paging and scrolling send to the terminal -------------------------------------------

ScreenGrid grid(ProgramRunner& run) {
    return std::as_const(*run.platform().console).screen();
}

void BM_GraphRepaintBytes(benchmark::State& state) {
    std::string error;
    const TerminalControls controls = *readTerminalControls("xterm-256color", error);
    const ColourMode mode = ColourMode::Colours16;
    for (auto _ : state) {
        OpenGraph g({GraphKind::Student, 1});
        TerminalState terminal;
        std::string out;
        ScreenGrid shown = grid(g.run);
        appendRuns(out, controls, mode, screenChanges(nullptr, shown, mode), {80, 50}, terminal);
        const std::size_t full = out.size();
        auto bytesOf = [&](Key key) {
            g.run.press(key);
            const ScreenGrid next = grid(g.run);
            out.clear();
            appendRuns(out, controls, mode, screenChanges(&shown, next, mode), {80, 50}, terminal);
            shown = next;
            return out.size();
        };
        const std::size_t page = bytesOf(testing::PGUP);
        const std::size_t scroll = bytesOf(testing::DOWN);
        state.counters["full_bytes"] = static_cast<double>(full);
        state.counters["page_bytes"] = static_cast<double>(page);
        state.counters["scroll_bytes"] = static_cast<double>(scroll);
    }
}
BENCHMARK(BM_GraphRepaintBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace svnx
