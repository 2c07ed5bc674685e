// Bytes on the wire for the program's own screens on the virtual PC, for an xterm-256color
// terminal: the frame writer's bytes against the minimal form of the same change (each
// changed run once: its cursor address, its colours in one SGR sequence where they differ
// from the last colours sent, its text).
//
// Counters: writer_bytes and minimal_bytes per key, and their ratio.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "logic/text/cp437.h"
#include "platform/terminal/frame_writer.h"
#include "support/program_runner.h"

namespace {

using namespace svnx;
using svnx::testing::ProgramRunner;

std::string sgrColour(const TextStyle& s) {
    const int fg = s.fg < 8 ? 30 + s.fg : 90 + s.fg - 8;
    std::string sgr = "\x1b[" + std::to_string(fg) + ";" + std::to_string(40 + s.bg);
    if (s.blink) sgr += ";5";
    return sgr + "m";
}

std::size_t minimalBytes(const std::vector<ScreenRun>& runs, std::optional<TextStyle>& last) {
    std::size_t bytes = 0;
    for (const ScreenRun& run : runs) {
        bytes += ("\x1b[" + std::to_string(run.row) + ";" + std::to_string(run.col) + "H").size();
        if (last != run.style) bytes += sgrColour(run.style).size();
        last = run.style;
        std::string text;
        for (wchar_t c : run.text) appendUtf8(text, static_cast<char32_t>(c));
        bytes += text.size();
    }
    return bytes;
}

ScreenGrid grid(ProgramRunner& run) {
    return std::as_const(*run.platform().console).screen();
}

CursorLook cursorOf(const ScreenGrid& g) {
    if (!g.cursorVisible) return {};
    return CursorLook{true, g.cursorRow, g.cursorCol, g.cursorShape};
}

// Presses each key and adds up both forms of what changed on the screen.
void measure(benchmark::State& state, ProgramRunner& run, const std::vector<Key>& keys) {
    std::string error;
    const TerminalControls controls = *readTerminalControls("xterm-256color", -1, error);
    const ColourMode mode = ColourMode::Colours16;
    TerminalState terminal;
    std::string out;
    ScreenGrid shown = grid(run);
    const std::vector<ScreenRun> all = screenChanges(nullptr, shown, mode);
    appendRuns(out, controls, mode, all, {80, 50}, terminal);
    std::optional<TextStyle> last = all.back().style;
    appendCursor(out, controls, cursorOf(shown), terminal);
    std::size_t writer = 0, minimal = 0;
    for (const Key& key : keys) {
        run.press(key);
        const ScreenGrid next = grid(run);
        const std::vector<ScreenRun> runs = screenChanges(&shown, next, mode);
        out.clear();
        appendRuns(out, controls, mode, runs, {80, 50}, terminal);
        appendCursor(out, controls, cursorOf(next), terminal);
        writer += out.size();
        minimal += minimalBytes(runs, last);
        shown = next;
    }
    const double n = static_cast<double>(keys.size());
    state.counters["writer_bytes"] = static_cast<double>(writer) / n;
    state.counters["minimal_bytes"] = static_cast<double>(minimal) / n;
    state.counters["ratio"] = static_cast<double>(writer) / static_cast<double>(minimal);
}

void BM_FrameBytesMenuMove(benchmark::State& state) {
    for (auto _ : state) {
        ProgramRunner run;
        run.startProgram();
        measure(state, run, std::vector<Key>(8, svnx::testing::DOWN));
    }
}
BENCHMARK(BM_FrameBytesMenuMove)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameBytesTypedCharacter(benchmark::State& state) {
    for (auto _ : state) {
        ProgramRunner run;
        run.startProgram();
        run.press(svnx::testing::ch('5'));
        run.press(svnx::testing::ch('3'));
        std::vector<Key> letters;
        for (char c : std::string("abcdefghijkl")) letters.push_back(svnx::testing::ch(c));
        measure(state, run, letters);
    }
}
BENCHMARK(BM_FrameBytesTypedCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
