#include "platform/terminal/frame_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "logic/text/cp437.h"
#include "platform/terminal/terminfo.h"

namespace svnx {
namespace {

// DECSCUSR styles: a blinking block and a blinking underline, as the PC's cursor blinks.
constexpr int CURSOR_STYLE_BLOCK = 1, CURSOR_STYLE_UNDERLINE = 3;

constexpr char ESC = '\x1b';

// The parameterised controls, for remembering their filled-in forms.
enum class Filled : std::uint32_t { Address = 1, Column, Right, Left, Foreground, Background };

// A control with its parameters filled in by the general interpreter, remembered in `state`: a
// screen asks for the same few colours (and places) again and again.
const std::string& expand(TerminalState& state, Filled kind, const std::string& control, int p1,
                          int p2 = 0) {
    const std::uint32_t key = static_cast<std::uint32_t>(kind) << 24 |
                              static_cast<std::uint32_t>(p1 & 0xFFF) << 12 |
                              static_cast<std::uint32_t>(p2 & 0xFFF);
    auto [it, added] = state.filled.try_emplace(key);
    if (added && !control.empty()) it->second = fillParameters(control, p1, p2);
    return it->second;
}

// A move with its parameters: the control as terminfo has it and, when it could be made
// ready for the terminal, the ready form (short, and filled straight away: a frame asks for
// hundreds of different places); any other is filled by the interpreter once and remembered.
struct Move {
    Filled kind;
    const std::string* control;
    const ParameterisedControl* ready;
    int p1;
    int p2;

    bool isReady() const { return ready->ready() && ready->source() == *control; }
    std::size_t length(TerminalState& state) const {
        if (control->empty()) return 0;
        return isReady() ? ready->length(p1, p2) : expand(state, kind, *control, p1, p2).size();
    }
    void append(std::string& out, TerminalState& state) const {
        if (control->empty()) return;
        if (isReady()) {
            ready->append(out, p1, p2);
        } else {
            out += expand(state, kind, *control, p1, p2);
        }
    }
};

// One control of a terminfo string: a CSI sequence, another escape sequence or one byte.
std::size_t controlLength(std::string_view s) {
    if (s.size() < 2 || s[0] != ESC) return 1;
    std::size_t i = 1;
    if (s[1] == '[') {
        for (i = 2; i < s.size(); ++i)
            if (s[i] >= 0x40 && s[i] <= 0x7E) return i + 1;
        return s.size();
    }
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;  // intermediates
    return std::min(i + 1, s.size());
}

// The parameters of an SGR sequence ("ESC [ 1 ; 33 m" gives "1;33"; "ESC [ m" gives "0"),
// or nothing when the control is something else.
std::optional<std::string_view> sgrParameters(std::string_view control) {
    if (control.size() < 3 || control[0] != ESC || control[1] != '[' || control.back() != 'm')
        return std::nullopt;
    const std::string_view params = control.substr(2, control.size() - 3);
    for (char c : params)
        if ((c < '0' || c > '9') && c != ';' && c != ':') return std::nullopt;
    return params.empty() ? std::string_view("0") : params;
}

// Appends the controls of `parts` with all their SGR sequences joined into one, placed where
// the first of them was; other controls keep their order.
void appendJoined(std::string& out, const std::string& parts) {
    std::string sgr;
    std::size_t sgrAt = std::string::npos;
    std::string_view rest(parts);
    while (!rest.empty()) {
        const std::size_t length = controlLength(rest);
        const std::string_view control = rest.substr(0, length);
        if (const auto params = sgrParameters(control)) {
            if (sgrAt == std::string::npos) {
                sgrAt = out.size();
            } else {
                sgr += ';';
            }
            sgr += *params;
        } else {
            out += control;
        }
        rest.remove_prefix(length);
    }
    if (sgrAt != std::string::npos) out.insert(sgrAt, "\x1b[" + sgr + "m");
}

bool hasAttributes(const TextStyle& s) {
    return s.bold || s.blink || s.reverse || s.underline;
}

// A style as 20 bits: the colours and the four attributes.
std::uint64_t styleKey(const TextStyle& s) {
    return static_cast<std::uint64_t>(s.fg) | static_cast<std::uint64_t>(s.bg) << 8 |
           static_cast<std::uint64_t>(s.bold) << 16 | static_cast<std::uint64_t>(s.blink) << 17 |
           static_cast<std::uint64_t>(s.reverse) << 18 |
           static_cast<std::uint64_t>(s.underline) << 19;
}

// What turns the terminal's style `shown` (nothing: not known) into `wanted`, the SGR parts
// joined into one sequence.
std::string styleChange(const TerminalControls& controls, ColourMode mode,
                        const std::optional<TextStyle>& shown, const TextStyle& wanted,
                        TerminalState& state) {
    const bool reset = !shown || (shown->bold && !wanted.bold) || (shown->blink && !wanted.blink) ||
                       (shown->reverse && !wanted.reverse) ||
                       (shown->underline && !wanted.underline);
    const TextStyle was = reset ? TextStyle{} : *shown;
    std::string parts;
    if (reset) parts += controls.resetAttributes;
    if (wanted.bold && (reset || !was.bold)) parts += controls.bold;
    if (wanted.blink && (reset || !was.blink)) parts += controls.blink;
    if (wanted.reverse && (reset || !was.reverse)) parts += controls.reverse;
    if (wanted.underline && (reset || !was.underline)) parts += controls.underline;
    if (mode != ColourMode::Monochrome) {
        if (reset || was.fg != wanted.fg)
            parts += expand(state, Filled::Foreground, controls.foreground, wanted.fg);
        if (reset || was.bg != wanted.bg)
            parts += expand(state, Filled::Background, controls.background, wanted.bg);
    }
    std::string change;
    appendJoined(change, parts);
    return change;
}

}  // namespace

void appendMove(std::string& out, const TerminalControls& controls, int row, int col,
                TerminalState& state) {
    if (state.row == row && state.col == col) return;
    if (!controls.moveInStandout && state.style && hasAttributes(*state.style)) {
        out += controls.resetAttributes;
        state.style.reset();
    }
    // The shortest of the terminal's moves there is sent; of equal ones, the first considered.
    Move best{Filled::Address, &controls.cursorAddress, &controls.moveTo, row - 1, col - 1};
    std::size_t bestLength = best.length(state);
    const std::string* bestFixed = nullptr;  // a move without parameters, when it is the best
    auto consider = [&](const Move& move) {
        const std::size_t length = move.length(state);
        if (length != 0 && length < bestLength) {
            best = move;
            bestLength = length;
            bestFixed = nullptr;
        }
    };
    auto considerFixed = [&](const std::string& move) {
        if (!move.empty() && move.size() < bestLength) {
            bestFixed = &move;
            bestLength = move.size();
        }
    };
    if (state.row == row && state.col) {
        const int distance = col - *state.col;
        consider({Filled::Column, &controls.columnAddress, &controls.moveToColumn, col - 1, 0});
        if (col == 1) considerFixed(controls.carriageReturn);
        if (distance == 1) considerFixed(controls.cursorRightOne);
        if (distance > 0)
            consider({Filled::Right, &controls.cursorRight, &controls.moveRight, distance, 0});
        if (distance < 0)
            consider({Filled::Left, &controls.cursorLeft, &controls.moveLeft, -distance, 0});
    }
    if (bestFixed != nullptr) {
        out += *bestFixed;
    } else {
        best.append(out, state);
    }
    state.row = row;
    state.col = col;
}

void appendStyle(std::string& out, const TerminalControls& controls, ColourMode mode,
                 const TextStyle& style, TerminalState& state) {
    TextStyle wanted = style;
    wanted.hidden = false;  // blanks are written for hidden text; the terminal never hides
    if (mode == ColourMode::Monochrome) wanted.fg = wanted.bg = 0;
    if (state.style == wanted) return;
    // A screen changes between the same few pairs of styles again and again: each change is
    // worked out once and then remembered.
    const std::uint64_t key = static_cast<std::uint64_t>(mode) << 42 |
                              (state.style ? 1ull << 41 | styleKey(*state.style) << 20 : 0) |
                              styleKey(wanted);
    auto [it, added] = state.styleChanges.try_emplace(key);
    if (added) it->second = styleChange(controls, mode, state.style, wanted, state);
    out += it->second;
    state.style = wanted;
}

void appendRuns(std::string& out, const TerminalControls& controls, ColourMode mode,
                std::span<const ScreenRun> runs, TerminalSize visible, TerminalState& state) {
    const int lastCol = std::min(visible.cols, SCREEN_COLS);
    const int lastRow = std::min(visible.rows, SCREEN_ROWS);
    for (const ScreenRun& run : runs) {
        if (run.row > lastRow || run.col > lastCol) continue;
        int count = std::min(static_cast<int>(run.text.size()), lastCol - run.col + 1);
        // Writing there would scroll the whole screen up by a line.
        const bool scrolls = controls.lastCellScrolls && run.row == visible.rows &&
                             run.col + count - 1 == visible.cols;
        if (scrolls) --count;
        if (count <= 0) continue;
        appendMove(out, controls, run.row, run.col, state);
        appendStyle(out, controls, mode, run.style, state);
        // The run's characters in UTF-8 (at most three bytes each), added to `out` at once.
        std::array<char, 3 * SCREEN_COLS> text;
        std::size_t used = 0;
        for (int i = 0; i < count; ++i) {
            const auto ch = static_cast<std::uint32_t>(run.text[static_cast<std::size_t>(i)]);
            if (ch < 0x80) {
                text[used++] = static_cast<char>(ch);
            } else if (ch < 0x800) {
                text[used++] = static_cast<char>(0xC0 | (ch >> 6));
                text[used++] = static_cast<char>(0x80 | (ch & 0x3F));
            } else {
                text[used++] = static_cast<char>(0xE0 | ((ch >> 12) & 0x0F));
                text[used++] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
                text[used++] = static_cast<char>(0x80 | (ch & 0x3F));
            }
        }
        out.append(text.data(), used);
        const int next = run.col + count;
        // After the terminal's last column the cursor waits to wrap: where it stands then
        // differs between terminals.
        if (next > visible.cols) {
            state.row.reset();
            state.col.reset();
        } else {
            state.col = next;
        }
    }
}

void appendCursor(std::string& out, const TerminalControls& controls, const CursorLook& look,
                  TerminalState& state) {
    if (look.visible) appendMove(out, controls, look.row, look.col, state);
    const bool shapeChanged = !state.cursor || state.cursor->visible != look.visible ||
                              (look.visible && state.cursor->shape != look.shape);
    if (shapeChanged) {
        if (!look.visible) {
            out += controls.hideCursor;
        } else {
            const bool block = look.shape == CursorShape::Block;
            out += block && !controls.veryVisibleCursor.empty() ? controls.veryVisibleCursor
                                                                : controls.normalCursor;
            if (!controls.cursorStyle.empty())
                out += fillParameters(controls.cursorStyle,
                                      block ? CURSOR_STYLE_BLOCK : CURSOR_STYLE_UNDERLINE);
        }
    }
    CursorLook shown = look;
    if (!shown.visible) shown.row = shown.col = 0;
    state.cursor = shown;
}

}  // namespace svnx
