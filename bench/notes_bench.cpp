// Notes and the text editor. Opening and saving one 8-page entry of a full Notes file (160
// entries of 8 pages, enciphered) on the virtual PC's host folder; and in the editor one typed
// character and one scroll by a line: the CPU of each key, and the bytes the frame writer sends
// for it against the minimal form of the same change (each changed run once: its cursor
// address, its colours where they differ from the last sent, its text).
#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "frame_bytes.h"
#include "logic/notes/notes_file.h"
#include "notes/notes_store.h"
#include "notes/text_editor_screen.h"
#include "support/class_files.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using testing::ProgramRunner;

constexpr const char* TEACHER = "Ms Smith";

std::string entryName(int slot) {
    return "Student, Number " + std::to_string(slot);
}

std::vector<std::string> entryLines(int slot) {
    std::vector<std::string> lines(8 * NOTES_PAGE_LINES);
    lines[0] = "Class: FULL       Student: " + entryName(slot);
    lines[1] = "Teacher: " + std::string(TEACHER);
    for (std::size_t i = 2; i < lines.size(); ++i)
        lines[i] = "Note line " + std::to_string(i) + " of a long entry, written to fill the page.";
    return lines;
}

// A Notes file of 160 entries of 8 pages each, every line in use, enciphered.
std::vector<std::uint8_t> fullNotesFile() {
    NotesHeader header;
    header.pages = 8;
    for (int slot = 1; slot <= NOTES_SLOTS; ++slot)
        header.names[static_cast<std::size_t>(slot)] = entryName(slot);
    std::vector<std::uint8_t> file;
    for (int slot = 1; slot <= NOTES_SLOTS; ++slot)
        putNotesEntry(file, header, slot, encodeNotesEntry(entryLines(slot), 8, TEACHER));
    return file;
}

struct NotesBench {
    NotesBench() : ctx(platform) {
        ctx.data.dataDrive = "C:\\";
        ctx.data.dataDirectory = "C:\\";
        ctx.setup.teacherName = TEACHER;
        ctx.classRecord.className = "FULL";
        setSound(ctx, false);
        testing::writeHostFile(platform.driveFolder('C') / "FULL.STP", fullNotesFile());
    }
    VirtualPlatform platform;
    ProgramContext ctx;
};

void BM_NotesOpenEntry(benchmark::State& state) {
    NotesBench b;
    for (auto _ : state) {
        std::optional<OpenNotesEntry> entry =
            openNotesEntry(b.ctx, NotesKind::Student, entryName(160), {});
        if (!entry || entry->status != NotesEntryStatus::Enciphered)
            state.SkipWithError("not opened");
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(BM_NotesOpenEntry)->Unit(benchmark::kMillisecond);

void BM_NotesSaveEntry(benchmark::State& state) {
    NotesBench b;
    std::optional<OpenNotesEntry> entry =
        openNotesEntry(b.ctx, NotesKind::Student, entryName(160), {});
    if (!entry) {
        state.SkipWithError("not opened");
        return;
    }
    std::vector<std::string> lines = entry->lines;
    for (auto _ : state) {
        lines[2] += "x";
        if (!saveNotesEntry(b.ctx, *entry, lines)) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_NotesSaveEntry)->Unit(benchmark::kMillisecond);

// The block of one 8-page entry read and written, without the file around it.
void BM_NotesEntryCodec(benchmark::State& state) {
    const std::vector<std::uint8_t> block = encodeNotesEntry(entryLines(1), 8, TEACHER);
    for (auto _ : state) {
        NotesEntry entry = decodeNotesEntry(block, 8, TEACHER);
        benchmark::DoNotOptimize(encodeNotesEntry(entry.lines, 8, TEACHER));
    }
}
BENCHMARK(BM_NotesEntryCodec)->Unit(benchmark::kMicrosecond);

// ---- The editor ------------------------------------------------------------------------------

// The editor on a lesson plan of 464 lines, the cursor on the last text row.
void startEditor(ProgramRunner& run) {
    run.start([](ProgramContext& ctx) {
        setSound(ctx, false);
        // Every line different, so that a scroll changes every text row.
        std::vector<std::string> lines;
        for (int i = 1; i <= LESSON_PLAN_CAPACITY; ++i)
            lines.push_back("Line " + std::to_string(i) +
                            " of the plan: " + std::string(static_cast<std::size_t>(i % 37), '-'));
        TextEditorState state = openEditor(EditorKind::LessonPlan, lines, LESSON_PLAN_CAPACITY);
        placeCursor(state, 3, 0);
        EditorDocument doc;
        doc.title = "Lesson Plan: BENCH.001";
        doc.pages = 8;
        doc.save = [](TextEditorState&) { return true; };
        editText(ctx, doc, state);
    });
    for (int i = 0; i < 46; ++i) run.press(testing::DOWN);  // line 49, on row 49
}

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// CPU per key, the program's thread and the runner's together (the runner only waits).
void BM_EditorTypedCharacter(benchmark::State& state) {
    ProgramRunner run;
    startEditor(run);
    double cpu = 0;
    std::int64_t keys = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        run.press(testing::ch('a'));
        run.press(testing::BACKSPACE);
        cpu += processCpuSeconds() - before;
        keys += 2;
    }
    state.counters["cpu_us_per_key"] = cpu * 1e6 / static_cast<double>(keys);
}
BENCHMARK(BM_EditorTypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_EditorScroll(benchmark::State& state) {
    ProgramRunner run;
    startEditor(run);
    double cpu = 0;
    std::int64_t keys = 0;
    int line = 49;
    for (auto _ : state) {
        if (line == LESSON_PLAN_CAPACITY) {
            state.PauseTiming();
            run.press(Key{0, scan::CtrlHome});
            for (int i = 0; i < 46; ++i) run.press(testing::DOWN);
            line = 49;
            state.ResumeTiming();
        }
        const double before = processCpuSeconds();
        run.press(testing::DOWN);  // the text moves up a line
        cpu += processCpuSeconds() - before;
        ++keys;
        ++line;
    }
    state.counters["cpu_us_per_key"] = cpu * 1e6 / static_cast<double>(keys);
}
BENCHMARK(BM_EditorScroll)->Unit(benchmark::kMicrosecond);

void BM_EditorFrameBytesTypedCharacter(benchmark::State& state) {
    for (auto _ : state) {
        ProgramRunner run;
        startEditor(run);
        std::vector<Key> letters;
        for (char c : std::string("abcdef")) letters.push_back(testing::ch(c));
        bench::measureFrameBytes(state, run, letters);
    }
}
BENCHMARK(BM_EditorFrameBytesTypedCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EditorFrameBytesScroll(benchmark::State& state) {
    for (auto _ : state) {
        ProgramRunner run;
        startEditor(run);
        bench::measureFrameBytes(state, run, std::vector<Key>(6, testing::DOWN));
    }
}
BENCHMARK(BM_EditorFrameBytesScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace svnx
