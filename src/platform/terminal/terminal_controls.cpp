#include "platform/terminal/terminal_controls.h"

#include <curses.h>
#include <term.h>

#include <cctype>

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

}  // namespace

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
