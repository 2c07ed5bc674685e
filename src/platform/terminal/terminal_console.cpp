#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/terminal/cp437.h"

namespace svnx {
namespace {

// How long the terminal gets to answer a resize request.
constexpr int RESIZE_ANSWER_MS = 200;

// DECSCUSR styles: a blinking block and a blinking underline, as the PC's cursor blinks.
constexpr int CURSOR_STYLE_BLOCK = 1, CURSOR_STYLE_UNDERLINE = 3;

// The alternate screen keeps kitty keyboard levels of its own: the full-screen display pushes
// the "disambiguate" level there and pops it before it leaves.
constexpr std::string_view KITTY_PUSH = "\x1b[>1u";
constexpr std::string_view KITTY_POP = "\x1b[<u";

std::string stringCapability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

long monotonicMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

const ScreenGrid& blankGrid() {
    static const ScreenGrid blank{};
    return blank;
}

bool smallerThan(TerminalSize size, int cols, int rows) {
    return size.cols < cols || size.rows < rows;
}

}  // namespace

std::optional<TerminalCapabilities> probeTerminal(int fd, bool noColour, std::string& error) {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "TERM is not set; the terminal type is needed";
        return std::nullopt;
    }
    int status = 0;
    if (setupterm(nullptr, fd, &status) != OK) {
        error = std::string("unknown terminal type \"") + term + "\"";
        return std::nullopt;
    }
    TerminalCapabilities caps;
    const int colours = tigetnum("colors");
    if (!noColour && !stringCapability("setaf").empty()) {
        if (colours >= 16) {
            caps.mode = ColourMode::Colours16;
        } else if (colours >= 8) {
            caps.mode = ColourMode::Colours8;
        }
    }
    caps.cursorShape = stringCapability("Ss");
    caps.cursorShapeDefault = stringCapability("Se");
    caps.leaveFullScreen = std::string(KITTY_POP) + stringCapability("sgr0") +
                           stringCapability("cnorm") + caps.cursorShapeDefault +
                           stringCapability("rmcup");
    del_curterm(cur_term);
    return caps;
}

TerminalConsole::TerminalConsole(TerminalSession& session, TerminalCapabilities caps)
    : session_(session), caps_(std::move(caps)), mode_(caps_.mode) {}

TerminalConsole::~TerminalConsole() {
    endFullScreen();
    for (const std::string& line : deferredLines_) session_.write(line);
}

bool TerminalConsole::startFullScreen() {
    curses_ = newterm(nullptr, stdout, stdin);
    if (curses_ == nullptr) return false;
    set_term(curses_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    if (mode_ != ColourMode::Monochrome) start_color();
    wnoutrefresh(stdscr);
    doupdate();  // now the alternate screen shows
    session_.write(KITTY_PUSH);
    session_.setFullScreenExit(caps_.leaveFullScreen);
    visible_ = session_.size();
    clipAllowed_ = smallerThan(visible_, SCREEN_COLS, SCREEN_ROWS);
    fitToTerminal();
    return true;
}

void TerminalConsole::endFullScreen() {
    if (curses_ == nullptr) return;
    session_.write(KITTY_POP);
    attr_set(A_NORMAL, 0, nullptr);
    curs_set(1);
    endwin();
    if (!caps_.cursorShapeDefault.empty()) session_.write(caps_.cursorShapeDefault);
    session_.setFullScreenExit({});
    delscreen(curses_);
    curses_ = nullptr;
}

// Takes the terminal's present size and arranges for a full repaint.
void TerminalConsole::fitToTerminal() {
    visible_ = session_.size();
    if (visible_.cols > 0 && visible_.rows > 0) resizeterm(visible_.rows, visible_.cols);
    erase();
    clearok(curscr, TRUE);
    shown_.reset();
    shownCursor_.reset();
    noticeShown_ = false;
}

void TerminalConsole::showNotice() {
    if (noticeShown_) return;
    erase();
    attr_set(A_NORMAL, 0, nullptr);
    mvaddnstr(0, 0, TERMINAL_TOO_SMALL_NOTICE, std::max(visible_.cols, 0));
    curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
    noticeShown_ = true;
    shown_.reset();
    shownCursor_.reset();
}

short TerminalConsole::colourPair(std::uint8_t fg, std::uint8_t bg) {
    const int key = fg * 16 + bg;
    if (const auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    if (nextPair_ >= COLOR_PAIRS) return 0;
    const short pair = nextPair_++;
    init_pair(pair, fg, bg);
    pairs_.emplace(key, pair);
    return pair;
}

void TerminalConsole::drawRun(const ScreenRun& run) {
    const int col = run.col - 1;
    const int count = std::min(static_cast<int>(run.text.size()), visible_.cols - col);
    if (run.row > visible_.rows || count <= 0) return;
    attr_t attrs = A_NORMAL;
    if (run.style.bold) attrs |= A_BOLD;
    if (run.style.blink) attrs |= A_BLINK;
    if (run.style.reverse) attrs |= A_REVERSE;
    if (run.style.underline) attrs |= A_UNDERLINE;
    const short pair = mode_ == ColourMode::Monochrome ? 0 : colourPair(run.style.fg, run.style.bg);
    attr_set(attrs, pair, nullptr);
    mvaddnwstr(run.row - 1, col, run.text.data(), count);
}

TerminalConsole::CursorState TerminalConsole::wantedCursor() const {
    const ScreenGrid& grid = screen();
    CursorState c{grid.cursorRow, grid.cursorCol, grid.cursorVisible, grid.cursorShape};
    if (!ScreenGrid::inside(c.row, c.col) || c.row > visible_.rows || c.col > visible_.cols)
        c.visible = false;
    if (!c.visible) c = CursorState{};
    return c;
}

void TerminalConsole::showCursor(const CursorState& cursor) {
    if (cursor.visible) move(cursor.row - 1, cursor.col - 1);
    const bool styleChanged = !shownCursor_ || shownCursor_->visible != cursor.visible ||
                              shownCursor_->shape != cursor.shape;
    if (styleChanged) curs_set(!cursor.visible ? 0 : cursor.shape == CursorShape::Block ? 2 : 1);
    wnoutrefresh(stdscr);
    doupdate();
    if (styleChanged && cursor.visible && !caps_.cursorShape.empty()) {
        const int style =
            cursor.shape == CursorShape::Block ? CURSOR_STYLE_BLOCK : CURSOR_STYLE_UNDERLINE;
        session_.write(tiparm(caps_.cursorShape.c_str(), style));
    }
    shownCursor_ = cursor;
}

void TerminalConsole::present() {
    if (curses_ == nullptr) {
        // Nothing drawn yet: keep the normal screen and whatever writeLine() put on it.
        if (screen() == blankGrid()) return;
        if (!startFullScreen()) return;
    }
    if (session_.takeResized()) fitToTerminal();
    if (!clipAllowed_ && smallerThan(visible_, SCREEN_COLS, SCREEN_ROWS)) {
        showNotice();
        return;
    }
    const std::vector<ScreenRun> runs = screenChanges(shown_ ? &*shown_ : nullptr, screen(), mode_);
    const CursorState cursor = wantedCursor();
    if (runs.empty() && shownCursor_ == cursor) return;
    for (const ScreenRun& run : runs) drawRun(run);
    showCursor(cursor);
    shown_ = screen();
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
    if (curses_ != nullptr) {
        deferredLines_.push_back(std::move(line));
    } else {
        session_.write(line);
    }
}

TerminalSize TerminalConsole::size() const {
    return session_.size();
}

}  // namespace svnx
