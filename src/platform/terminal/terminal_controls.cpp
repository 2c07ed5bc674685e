#include "platform/terminal/terminal_controls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/terminfo.h"

namespace svnx {
namespace {

// A compiled terminal description is far smaller than this.
constexpr std::size_t MAX_ENTRY_BYTES = 65536;

// The longest control made ready: with its two numbers it fits append()'s buffer.
constexpr std::size_t MAX_READY_SOURCE = 40;

// Terminfo strings may ask for padding ("$<5>", "$<2*/>"): delays for terminals that needed
// time to act on a control. The terminals of today need none, so it is left out.
std::string withoutPadding(const std::string& text) {
    std::string out;
    for (const char* p = text.c_str(); *p != '\0'; ++p) {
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

// The bytes of a regular file, up to `limit`; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Sized to the file (a few kilobytes), not to the limit: memory touched costs a start.
    std::vector<std::uint8_t> bytes(std::min(static_cast<std::size_t>(st.st_size), limit));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The entry of a terminal type from the first place that has a readable one.
std::optional<TerminfoEntry> findEntry(const char* termName) {
    if (termName == nullptr) return std::nullopt;
    const TerminfoPlaces places{environment("TERMINFO"), environment("HOME"),
                                environment("TERMINFO_DIRS")};
    for (const std::string& path : terminfoCandidates(termName, places)) {
        const auto bytes = readSmallFile(path, MAX_ENTRY_BYTES);
        if (!bytes) continue;
        if (auto entry = parseTerminfo(*bytes)) return entry;
    }
    return std::nullopt;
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
    // A longer one (none of the moves of today's terminals) is left to the general
    // interpreter, so that append() always has room.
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

std::optional<TerminalControls> readTerminalControls(const char* termName, std::string& error) {
    const std::optional<TerminfoEntry> entry = findEntry(termName);
    if (!entry) {
        error = std::string("unknown terminal type \"") + (termName ? termName : "") + "\"";
        return std::nullopt;
    }
    auto text = [&entry](TerminfoString s) { return withoutPadding(entry->text(s)); };
    TerminalControls c;
    c.cursorAddress = text(TerminfoString::CursorAddress);
    c.columnAddress = text(TerminfoString::ColumnAddress);
    c.cursorRight = text(TerminfoString::ParmRightCursor);
    c.cursorRightOne = text(TerminfoString::CursorRight);
    c.cursorLeft = text(TerminfoString::ParmLeftCursor);
    c.carriageReturn = text(TerminfoString::CarriageReturn);
    c.clearScreen = text(TerminfoString::ClearScreen);
    c.resetAttributes = text(TerminfoString::ExitAttributes);
    c.foreground = text(TerminfoString::SetForeground);
    c.background = text(TerminfoString::SetBackground);
    c.bold = text(TerminfoString::EnterBold);
    c.blink = text(TerminfoString::EnterBlink);
    c.reverse = text(TerminfoString::EnterReverse);
    c.underline = text(TerminfoString::EnterUnderline);
    c.hideCursor = text(TerminfoString::CursorInvisible);
    c.normalCursor = text(TerminfoString::CursorNormal);
    c.veryVisibleCursor = text(TerminfoString::CursorVisible);
    c.cursorStyle = withoutPadding(entry->extended("Ss"));
    c.cursorStyleReset = withoutPadding(entry->extended("Se"));
    c.enterFullScreen = text(TerminfoString::EnterFullScreen);
    c.leaveFullScreen = text(TerminfoString::ExitFullScreen);
    c.colours = entry->number(TerminfoNumber::MaxColours);
    c.backColourErase = entry->flag(TerminfoFlag::BackColourErase);
    c.moveInStandout = entry->flag(TerminfoFlag::MoveStandoutMode);
    c.lastCellScrolls =
        entry->flag(TerminfoFlag::AutoRightMargin) && !entry->flag(TerminfoFlag::EatNewlineGlitch);
    c.moveTo = ParameterisedControl(c.cursorAddress);
    c.moveToColumn = ParameterisedControl(c.columnAddress);
    c.moveRight = ParameterisedControl(c.cursorRight);
    c.moveLeft = ParameterisedControl(c.cursorLeft);
    if (c.cursorAddress.empty() || c.clearScreen.empty()) {
        error = std::string("the terminal type \"") + (termName ? termName : "") +
                "\" cannot place the cursor";
        return std::nullopt;
    }
    return c;
}

}  // namespace svnx
