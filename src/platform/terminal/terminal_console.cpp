#include "platform/terminal/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "logic/text/cp437.h"

namespace svnx {
namespace {

// How long the terminal gets to answer a resize request.
constexpr int RESIZE_ANSWER_MS = 200;

// The alternate screen keeps kitty keyboard levels of its own: the full-screen display pushes
// the "disambiguate" level there and pops it before it leaves.
constexpr std::string_view KITTY_PUSH = "\x1b[>1u";
constexpr std::string_view KITTY_POP = "\x1b[<u";

// Synchronized output: a terminal that knows it shows the frame between the two at once, never
// half drawn; one that does not ignores the private mode.
constexpr std::string_view FRAME_BEGIN = "\x1b[?2026h";
constexpr std::string_view FRAME_END = "\x1b[?2026l";

long monotonicMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

const ScreenGrid& blankGrid() {
    static const ScreenGrid blank{};
    return blank;
}

// Forgets what the terminal shows; the controls filled in so far stay good for it.
void forgetShown(TerminalState& state) {
    state.row.reset();
    state.col.reset();
    state.style.reset();
    state.cursor.reset();
}

bool smallerThan(TerminalSize size, int cols, int rows) {
    return size.cols < cols || size.rows < rows;
}

}  // namespace

std::optional<TerminalCapabilities> probeTerminal(bool noColour, std::string& error) {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "TERM is not set; the terminal type is needed";
        return std::nullopt;
    }
    std::optional<TerminalControls> controls = readTerminalControls(term, error);
    if (!controls) return std::nullopt;
    TerminalCapabilities caps;
    if (!noColour && !controls->foreground.empty()) {
        if (controls->colours >= 16) {
            caps.mode = ColourMode::Colours16;
        } else if (controls->colours >= 8) {
            caps.mode = ColourMode::Colours8;
        }
    }
    caps.leaveFullScreen = std::string(KITTY_POP) + controls->resetAttributes +
                           controls->normalCursor + controls->cursorStyleReset +
                           controls->leaveFullScreen;
    caps.controls = std::move(*controls);
    return caps;
}

TerminalConsole::TerminalConsole(TerminalSession& session, TerminalCapabilities caps)
    : session_(session), caps_(std::move(caps)), mode_(caps_.mode) {}

TerminalConsole::~TerminalConsole() {
    endFullScreen();
    for (const std::string& line : deferredLines_) session_.write(line);
}

void TerminalConsole::startFullScreen(std::string& out) {
    out += caps_.controls.enterFullScreen;
    out += KITTY_PUSH;
    session_.setFullScreenExit(caps_.leaveFullScreen);
    fullScreen_ = true;
    forgetShown(terminal_);
    fitToTerminal();
    clipAllowed_ = smallerThan(visible_, SCREEN_COLS, SCREEN_ROWS);
}

void TerminalConsole::endFullScreen() {
    if (!fullScreen_) return;
    std::string out;
    // Without a screen of its own to leave, the terminal keeps the program's last screen and
    // the shell goes on from its bottom line.
    if (caps_.controls.leaveFullScreen.empty() && visible_.rows > 0)
        appendMove(out, caps_.controls, visible_.rows, 1, terminal_);
    out += caps_.leaveFullScreen;
    session_.write(out);
    session_.setFullScreenExit({});
    fullScreen_ = false;
}

void TerminalConsole::handOver() {
    endFullScreen();
    const ScreenGrid& grid = std::as_const(*this).screen();
    std::string out;
    forgetShown(terminal_);
    const std::optional<ScreenGrid> cleared = clearForRepaint(grid, out);
    const std::vector<ScreenRun> runs = screenChanges(cleared ? &*cleared : nullptr, grid, mode_);
    appendRuns(out, caps_.controls, mode_, runs, visible_, terminal_);
    if (ScreenGrid::inside(grid.cursorRow, grid.cursorCol)) {
        appendMove(out, caps_.controls, grid.cursorRow, grid.cursorCol, terminal_);
        appendStyle(out, caps_.controls, mode_,
                    styleFor(grid.at(grid.cursorRow, grid.cursorCol).attr, mode_), terminal_);
    }
    session_.write(out);
}

// Takes the terminal's present size; the next frame repaints everything.
void TerminalConsole::fitToTerminal() {
    visible_ = session_.size();
    shown_.reset();
    noticeShown_ = false;
}

// Clears the terminal for a full repaint of `grid` and says what it shows then. Where the
// terminal clears in the colours set, and the grid covers all of it, it clears to the blank
// the grid has most; else to the terminal's own colours, which are not known.
std::optional<ScreenGrid> TerminalConsole::clearForRepaint(const ScreenGrid& grid,
                                                           std::string& out) {
    const TerminalControls& c = caps_.controls;
    const bool covered =
        !smallerThan(TerminalSize{SCREEN_COLS, SCREEN_ROWS}, visible_.cols, visible_.rows);
    const std::optional<std::uint8_t> blank =
        covered && (c.backColourErase || mode_ == ColourMode::Monochrome)
            ? clearingAttribute(grid, mode_)
            : std::nullopt;
    terminal_.style.reset();
    if (blank) {
        appendStyle(out, c, mode_, styleFor(*blank, mode_), terminal_);
    } else {
        out += c.resetAttributes;
    }
    out += c.clearScreen;
    terminal_.row = terminal_.col = 1;
    if (!blank) return std::nullopt;
    ScreenGrid cleared;
    cleared.cells.fill(Cell{' ', *blank});
    return cleared;
}

void TerminalConsole::showNotice(std::string& out) {
    if (noticeShown_) return;
    out += caps_.controls.resetAttributes;
    out += caps_.controls.clearScreen;
    const std::string_view notice(TERMINAL_TOO_SMALL_NOTICE);
    out += notice.substr(0, static_cast<std::size_t>(std::max(visible_.cols, 0)));
    terminal_.row.reset();
    terminal_.col.reset();
    terminal_.style.reset();
    appendCursor(out, caps_.controls, CursorLook{}, terminal_);
    noticeShown_ = true;
    shown_.reset();
}

CursorLook TerminalConsole::wantedCursor() const {
    const ScreenGrid& grid = screen();
    CursorLook c{grid.cursorVisible, grid.cursorRow, grid.cursorCol, grid.cursorShape};
    if (!ScreenGrid::inside(c.row, c.col) || c.row > visible_.rows || c.col > visible_.cols)
        c.visible = false;
    if (!c.visible) c = CursorLook{};
    return c;
}

void TerminalConsole::present() {
    bool changed = takeChanged();
    if (session_.takeStopRequest()) {
        // The shell gets its screen back while the program is stopped; when it goes on, the
        // full-screen display starts again with the whole grid.
        changed = changed || fullScreen_;
        endFullScreen();
        session_.stop();
    } else if (session_.takeContinued()) {
        // Stopped without leaving the display (SIGSTOP, or the terminal used from the
        // background): the terminal's modes are taken again and the whole grid repainted.
        session_.retake();
        if (fullScreen_) fitToTerminal();
    }
    const ScreenGrid& grid = std::as_const(*this).screen();
    frame_.assign(FRAME_BEGIN);
    if (!fullScreen_) {
        // Nothing drawn yet: keep the normal screen and whatever writeLine() put on it.
        if (!changed || grid == blankGrid()) return;
        session_.takeResized();  // the display about to start takes the present size
        startFullScreen(frame_);
    } else if (session_.takeResized()) {
        fitToTerminal();
    }
    if (!clipAllowed_ && smallerThan(visible_, SCREEN_COLS, SCREEN_ROWS)) {
        showNotice(frame_);
    } else if (changed || !shown_) {
        if (!shown_) shown_ = clearForRepaint(grid, frame_);
        const std::vector<ScreenRun> runs = screenChanges(shown_ ? &*shown_ : nullptr, grid, mode_);
        appendRuns(frame_, caps_.controls, mode_, runs, visible_, terminal_);
        appendCursor(frame_, caps_.controls, wantedCursor(), terminal_);
        shown_ = grid;
    }
    if (frame_.size() == FRAME_BEGIN.size()) return;
    frame_ += FRAME_END;
    session_.write(frame_);
}

void TerminalConsole::requestSize(int cols, int rows) {
    const TerminalSize now = session_.size();
    // A terminal that is large enough keeps its size; the grid shows at its top left.
    if (!smallerThan(now, cols, rows)) return;
    char request[40];
    std::snprintf(request, sizeof request, "\x1b[8;%d;%dt", std::max(rows, now.rows),
                  std::max(cols, now.cols));
    session_.write(request);
    const long deadline = monotonicMilliseconds() + RESIZE_ANSWER_MS;
    for (long left = RESIZE_ANSWER_MS; left > 0; left = deadline - monotonicMilliseconds()) {
        pollfd fd{session_.signalFd(), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left));
        session_.drainSignals();
        if (!smallerThan(session_.size(), cols, rows)) break;
    }
}

void TerminalConsole::writeLine(std::string_view cp437Text) {
    std::string line = cp437ToUtf8(cp437Text) + "\r\n";
    if (fullScreen_) {
        deferredLines_.push_back(std::move(line));
    } else {
        session_.write(line);
    }
}

TerminalSize TerminalConsole::size() const {
    return session_.size();
}

}  // namespace svnx
