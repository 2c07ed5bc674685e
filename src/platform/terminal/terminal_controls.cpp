#include "platform/terminal/terminal_controls.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

namespace svnx {
namespace {

// The longest control made ready: with its two numbers it fits append()'s buffer.
constexpr std::size_t MAX_READY_SOURCE = 40;

// Terminfo strings may ask for padding ("$<5>", "$<2*/>"): delays for terminals that needed
// time to act on a control. The terminals of today need none, so it is left out.
std::string withoutPadding(const char* value) {
    std::string out;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = p + 2;
            while (*end != '\0' && *end != '>' &&
                   (std::isdigit(static_cast<unsigned char>(*end)) || *end == '.' || *end == '*' ||
                    *end == '/'))
                ++end;
            if (*end == '>') {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

std::string text(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return withoutPadding(value);
}

bool flag(const char* name) {
    return tigetflag(name) > 0;
}

}  // namespace

ParameterisedControl::ParameterisedControl(std::string source) : source_(std::move(source)) {
    std::vector<Piece> pieces(1);
    for (std::size_t i = 0; i < source_.size(); ++i) {
        const char c = source_[i];
        if (c != '%') {
            pieces.back().text += c;
            continue;
        }
        const std::string_view rest = std::string_view(source_).substr(i + 1);
        if (rest.starts_with('%')) {
            pieces.back().text += '%';
            i += 1;
        } else if (rest.starts_with('i')) {
            if (pieces.size() > 1) return;  // counts only for what follows it
            increment_ = 1;
            i += 1;
        } else if (rest.starts_with("p1%d") || rest.starts_with("p2%d")) {
            pieces.back().parameter = rest[1] - '0';
            pieces.emplace_back();
            i += 4;
        } else {
            return;  // a form for the terminfo interpreter
        }
    }
    pieces_ = std::move(pieces);
    // A longer one (none of the moves of today's terminals) is left to terminfo, so that
    // append() always has room.
    ready_ = !source_.empty() && source_.size() <= MAX_READY_SOURCE;
}

void ParameterisedControl::append(std::string& out, int p1, int p2) const {
    // Put together in one buffer and added at once: a frame makes hundreds of these.
    char buffer[64];
    char* at = buffer;
    char* const end = buffer + sizeof buffer;
    for (const Piece& piece : pieces_) {
        if (piece.text.size() > static_cast<std::size_t>(end - at)) return;  // see the constructor
        at = std::copy(piece.text.begin(), piece.text.end(), at);
        if (piece.parameter != 0) {
            const auto [next, error] =
                std::to_chars(at, end, (piece.parameter == 1 ? p1 : p2) + increment_);
            if (error != std::errc{}) return;
            at = next;
        }
    }
    out.append(buffer, static_cast<std::size_t>(at - buffer));
}

std::size_t ParameterisedControl::length(int p1, int p2) const {
    auto digits = [](int value) {
        std::size_t n = value < 0 ? 2 : 1;
        for (unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value)
                                            : static_cast<unsigned>(value);
             magnitude >= 10; magnitude /= 10)
            ++n;
        return n;
    };
    std::size_t n = 0;
    for (const Piece& piece : pieces_) {
        n += piece.text.size();
        if (piece.parameter != 0) n += digits((piece.parameter == 1 ? p1 : p2) + increment_);
    }
    return n;
}

std::optional<TerminalControls> readTerminalControls(const char* termName, int fd,
                                                     std::string& error) {
    int status = 0;
    if (setupterm(termName, fd, &status) != OK) {
        error = std::string("unknown terminal type \"") + (termName ? termName : "") + "\"";
        return std::nullopt;
    }
    TerminalControls c;
    c.cursorAddress = text("cup");
    c.columnAddress = text("hpa");
    c.cursorRight = text("cuf");
    c.cursorRightOne = text("cuf1");
    c.cursorLeft = text("cub");
    c.carriageReturn = text("cr");
    c.clearScreen = text("clear");
    c.resetAttributes = text("sgr0");
    c.foreground = text("setaf");
    c.background = text("setab");
    c.bold = text("bold");
    c.blink = text("blink");
    c.reverse = text("rev");
    c.underline = text("smul");
    c.hideCursor = text("civis");
    c.normalCursor = text("cnorm");
    c.veryVisibleCursor = text("cvvis");
    c.cursorStyle = text("Ss");
    c.cursorStyleReset = text("Se");
    c.enterFullScreen = text("smcup");
    c.leaveFullScreen = text("rmcup");
    c.colours = tigetnum("colors");
    c.backColourErase = flag("bce");
    c.moveInStandout = flag("msgr");
    c.lastCellScrolls = flag("am") && !flag("xenl");
    c.moveTo = ParameterisedControl(c.cursorAddress);
    c.moveToColumn = ParameterisedControl(c.columnAddress);
    c.moveRight = ParameterisedControl(c.cursorRight);
    c.moveLeft = ParameterisedControl(c.cursorLeft);
    TERMINAL* entry = set_curterm(nullptr);
    del_curterm(entry);
    if (c.cursorAddress.empty() || c.clearScreen.empty()) {
        error = std::string("the terminal type \"") + (termName ? termName : "") +
                "\" cannot place the cursor";
        return std::nullopt;
    }
    return c;
}

}  // namespace svnx
