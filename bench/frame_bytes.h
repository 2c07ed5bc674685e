// The bytes the frame writer sends for keys pressed on the virtual PC, for an xterm-256color
// terminal, against the minimal form of the same change (each changed run once: its cursor
// address, its colours in one SGR sequence where they differ from the last colours sent, its
// text). Shared by the benchmarks that report frame bytes.
//
// Counters set by measureFrameBytes: writer_bytes and minimal_bytes per key, and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/text/cp437.h"
#include "platform/terminal/frame_writer.h"
#include "support/program_runner.h"

namespace svnx::bench {

inline std::string sgrColour(const TextStyle& s) {
    const int fg = s.fg < 8 ? 30 + s.fg : 90 + s.fg - 8;
    std::string sgr = "\x1b[" + std::to_string(fg) + ";" + std::to_string(40 + s.bg);
    if (s.blink) sgr += ";5";
    return sgr + "m";
}

inline std::size_t minimalBytes(const std::vector<ScreenRun>& runs,
                                std::optional<TextStyle>& last) {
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

inline ScreenGrid grid(testing::ProgramRunner& run) {
    return std::as_const(*run.platform().console).screen();
}

inline CursorLook cursorOf(const ScreenGrid& g) {
    if (!g.cursorVisible) return {};
    return CursorLook{true, g.cursorRow, g.cursorCol, g.cursorShape};
}

// Presses each key and adds up both forms of what changed on the screen.
inline void measureFrameBytes(benchmark::State& state, testing::ProgramRunner& run,
                              const std::vector<Key>& keys) {
    std::string error;
    const TerminalControls controls = *readTerminalControls("xterm-256color", error);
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

}  // namespace svnx::bench
