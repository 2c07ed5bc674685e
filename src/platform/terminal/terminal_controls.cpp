#include "platform/terminal/terminal_controls.h"

#include <curses.h>
#include <term.h>

#include <cctype>
#include <string_view>
#include <utility>

namespace svnx {
namespace {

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

void appendDecimal(std::string& out, int value) {
    char digits[12];
    int n = 0;
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) out += '-';
    while (n > 0) out += digits[--n];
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
    ready_ = !source_.empty();
}

void ParameterisedControl::append(std::string& out, int p1, int p2) const {
    for (const Piece& piece : pieces_) {
        out += piece.text;
        if (piece.parameter != 0) appendDecimal(out, (piece.parameter == 1 ? p1 : p2) + increment_);
    }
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
