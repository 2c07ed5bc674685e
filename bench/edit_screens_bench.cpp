// The Edit screens on a full class (90 online and 30 offline students, 90 tests, total weight
// 100), driven key by key on the virtual PC without a key loop: opening, one cursor move,
// a score typed and entered, PgDn and PgUp, Alt-Z. A cursor move also reports what the terminal
// writer would have to send: the changed runs of the screen and an estimate of their bytes against
// the least a terminal needs (a cursor position, a colour and the characters of each of the
// two cells).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "logic/marks/recalculation.h"
#include "platform/terminal/screen_writer.h"
#include "platform/virtual/virtual_platform.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr Key DOWN{0, 80}, UP{0, 72}, RIGHT{0, 77}, ENTER{13, 28}, ALT_Z{0, 44}, PGDN{0, 81},
    PGUP{0, 73};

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
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        if (s > MAX_ONLINE + MAX_OFFLINE) break;
        record.students[s].name = "Student, Number " + std::to_string(s);
        for (int t = 1; t <= MAX_TESTS; ++t)
            record.rawScores(s, t) =
                static_cast<float>((s * 7 + t * 3) % (record.tests[t].maxScore + 1));
    }
    SetupRecord setup;
    deriveAllMarks(record, setup);
}

// A program context on the virtual PC with the full class, sound off.
struct Bench {
    Bench() : ctx(platform) {
        fillClass(ctx.classRecord);
        ctx.setup.cursorColour = 4;
        setSound(ctx, false);
    }
    void queue(std::string_view text, Key last) {
        VirtualState& s = platform.state();
        std::lock_guard lock(s.mutex);
        for (char c : text.substr(1)) s.keys.push_back(Key{static_cast<std::uint8_t>(c), 0});
        s.keys.push_back(last);
    }
    VirtualPlatform platform;
    ProgramContext ctx;
};

void BM_OpenEditScreens(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        EditSession session(b.ctx);
        session.open();
        benchmark::DoNotOptimize(b.ctx.platform.console->screen().cells.data());
    }
}
BENCHMARK(BM_OpenEditScreens)->Unit(benchmark::kMicrosecond);

// Bytes a terminal needs for a run: its cursor position, its colours and its characters.
std::size_t runBytes(const ScreenRun& run) {
    const std::size_t position =
        4 + std::to_string(run.row).size() + std::to_string(run.col).size();
    const std::size_t colours = 12;  // "ESC[0;97;41m"-sized
    std::size_t text = 0;
    for (wchar_t c : run.text) text += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    return position + colours + text;
}

void BM_CursorMove(benchmark::State& state) {
    Bench b;
    EditSession session(b.ctx);
    session.open();
    session.handleKey(RIGHT);  // the raw-score column: a four-character cell
    // What one move changes on the screen.
    const ScreenGrid before = b.ctx.platform.console->screen();
    session.handleKey(DOWN);
    const ScreenGrid after = b.ctx.platform.console->screen();
    const auto runs = screenChanges(&before, after, ColourMode::Colours16);
    std::size_t bytes = 0, cells = 0;
    for (const ScreenRun& run : runs) {
        bytes += runBytes(run);
        cells += run.text.size();
    }
    // The least: the old and the new cell, each placed, coloured and written.
    ScreenRun minimal;
    minimal.row = 6;
    minimal.col = 27;
    minimal.text = L"  17";
    const std::size_t least = 2 * runBytes(minimal);
    for (auto _ : state) {
        session.handleKey(DOWN);
        session.handleKey(UP);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["runs"] = static_cast<double>(runs.size());
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["least_bytes"] = static_cast<double>(least);
    state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(least);
}
BENCHMARK(BM_CursorMove)->Unit(benchmark::kMicrosecond);

// A score typed into the Test screen and entered: editor, checks, recalculation, repaint.
void BM_TypeScoreAndEnter(benchmark::State& state) {
    Bench b;
    EditSession session(b.ctx);
    session.open();
    session.handleKey(RIGHT);
    bool flip = false;
    for (auto _ : state) {
        const std::string_view score = flip ? "12.5" : "13";
        flip = !flip;
        b.queue(score, ENTER);
        session.handleKey(Key{static_cast<std::uint8_t>(score[0]), 0});
    }
}
BENCHMARK(BM_TypeScoreAndEnter)->Unit(benchmark::kMicrosecond);

// Down a column: each score ends with Down, so every entry makes another student current
// and the Student screen's page is repainted for that student.
void BM_TypeScoresDownAColumn(benchmark::State& state) {
    Bench b;
    EditSession session(b.ctx);
    session.open();
    session.handleKey(RIGHT);
    int n = 0;
    for (auto _ : state) {
        const std::string score = std::to_string(n % 10);
        if (n++ % MAX_ONLINE == 0) session.navigation().testCursor = {5, 27};  // the top again
        b.queue(score, DOWN);
        session.handleKey(Key{static_cast<std::uint8_t>(score[0]), 0});
    }
}
BENCHMARK(BM_TypeScoresDownAColumn)->Unit(benchmark::kMicrosecond);

void BM_Zoom(benchmark::State& state) {
    Bench b;
    EditSession session(b.ctx);
    session.open();
    for (auto _ : state) session.handleKey(ALT_Z);
}
BENCHMARK(BM_Zoom)->Unit(benchmark::kMicrosecond);

// A page down the Test screen and back up: the time is per key.
void BM_PageDownAndUp(benchmark::State& state) {
    Bench b;
    EditSession session(b.ctx);
    session.open();
    session.handleKey(RIGHT);
    for (auto _ : state) {
        session.handleKey(PGDN);
        session.handleKey(PGUP);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PageDownAndUp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace svnx
