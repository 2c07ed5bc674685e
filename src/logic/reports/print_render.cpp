#include "logic/reports/print_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "logic/reports/printer_table.h"
#include "logic/text/cp437.h"

namespace svnx {
namespace {

constexpr std::uint8_t ESC = 0x1B;
constexpr double POINTS_PER_INCH = 72.0;
constexpr double PAGE_LINE_WIDTH = 8.0 * POINTS_PER_INCH;  // 80 columns of pica
constexpr int TAB_COLUMNS = 8;
constexpr double MIN_PITCH = 1.0;
constexpr double MAX_PITCH = 40.0;
constexpr std::size_t NUL_LIST_LIMIT = 40;  // tab stops and similar lists end by a NUL
constexpr std::size_t PCL_LOOKAHEAD = 64;   // longest PCL command taken as one
// Characters one page keeps: a full page at the finest pitch, printed over several times.
// Printing over the same places beyond that changes nothing that shows.
constexpr std::size_t MAX_PAGE_CHARACTERS = 100000;

// What a control sequence of the chosen printer does, in the order of the control set.
enum Role : std::uint16_t {
    Init = 1 << 0,
    WideOn = 1 << 1,
    WideOff = 1 << 2,
    CondensedOn = 1 << 3,
    CondensedOff = 1 << 4,
    NlqOn = 1 << 5,
    NlqOff = 1 << 6,
    Pica = 1 << 7,
    BoldOn = 1 << 8,
    BoldOff = 1 << 9,
    UnderlineOn = 1 << 10,
    UnderlineOff = 1 << 11,
};

// A control sequence of the chosen printer and everything it stands for: one string may be
// several roles (the laser printers' pitch 10 is wide off, condensed off and pica at once).
struct KnownSequence {
    std::string_view bytes;
    std::uint16_t roles = 0;
};

bool isControl(std::uint8_t b) {
    return b < 0x20 || b == 0x7F;
}

bool isValueByte(std::uint8_t b) {
    return (b >= '0' && b <= '9') || b == '.' || b == '+' || b == '-';
}

// How ESC/P sequences that the control set does not name are read: the number of parameter
// bytes after ESC and the command byte, or a rule for those of variable length.
enum class EscpForm : std::uint8_t {
    Fixed,         // `count` parameter bytes
    BitImage,      // nL nH, then nL + 256 nH bytes of dots
    Graphics,      // m nL nH, then the columns of mode m
    NineGraphics,  // m nL nH, then two bytes a column
    NulList,       // bytes up to a NUL
    Extended,      // a command letter, nL nH, then nL + 256 nH bytes
    PageLength,    // n, or NUL n for inches
    Raster,        // c v h m nL nH, then the dots of m rows
};

struct EscpCommand {
    EscpForm form = EscpForm::Fixed;
    std::uint8_t count = 0;
};

constexpr std::array<EscpCommand, 128> ESCP_COMMANDS = [] {
    std::array<EscpCommand, 128> t{};
    const auto fixed = [&t](char c, std::uint8_t n) {
        t[static_cast<std::uint8_t>(c)] = {EscpForm::Fixed, n};
    };
    for (char c : {'!', '%', '+', '-', '/', '3', 'A', 'I', 'J', 'N', 'Q', 'R', 'S', 'U', 'W',
                   'a', 'i', 'j', 'k', 'l', 'm', 'p', 'q', 'r', 's', 't', 'w', 'x', ' '})
        fixed(c, 1);
    for (char c : {'$', '\\', '?', 'e', 'f', 'c'}) fixed(c, 2);
    for (char c : {':', '&', 'X'}) fixed(c, 3);
    t[0x19] = {EscpForm::Fixed, 1};  // cut-sheet feeder
    for (char c : {'K', 'L', 'Y', 'Z'}) t[static_cast<std::uint8_t>(c)] = {EscpForm::BitImage, 0};
    t['*'] = {EscpForm::Graphics, 0};
    t['^'] = {EscpForm::NineGraphics, 0};
    for (char c : {'B', 'D', 'b'}) t[static_cast<std::uint8_t>(c)] = {EscpForm::NulList, 0};
    t['('] = {EscpForm::Extended, 0};
    t['C'] = {EscpForm::PageLength, 0};
    t['.'] = {EscpForm::Raster, 0};
    return t;
}();

double condensedPitchOf(const PrinterControlSet& codes) {
    return isLaserPrinter(codes) ? LASER_CONDENSED_PITCH : CONDENSED_PITCH;
}

class Renderer {
  public:
    Renderer(const PrinterControlSet& codes, PaperSize paper)
        : laser_(isLaserPrinter(codes)),
          condensedPitch_(condensedPitchOf(codes)),
          geometry_(pageGeometryOf(paper, codes)) {
        const std::array<const std::string*, 12> fields = {
            &codes.initialise,       &codes.wideOn,       &codes.wideOff,
            &codes.condensedOn,      &codes.condensedOff, &codes.letterQualityOn,
            &codes.letterQualityOff, &codes.pica,         &codes.boldOn,
            &codes.boldOff,          &codes.underlineOn,  &codes.underlineOff};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& s = *fields[i];
            if (s.empty() || !isControl(static_cast<std::uint8_t>(s.front()))) continue;
            const auto role = static_cast<std::uint16_t>(1u << i);
            const auto same = std::find_if(known_.begin(), known_.end(),
                                           [&s](const KnownSequence& k) { return k.bytes == s; });
            if (same != known_.end())
                same->roles = static_cast<std::uint16_t>(same->roles | role);
            else
                known_.push_back({s, role});
        }
        std::stable_sort(known_.begin(), known_.end(),
                         [](const KnownSequence& a, const KnownSequence& b) {
                             return a.bytes.size() > b.bytes.size();
                         });
    }

    std::vector<PrintedPage> run(std::string_view bytes) {
        bytes_ = bytes;
        std::size_t i = 0;
        while (i < bytes_.size()) {
            const auto b = static_cast<std::uint8_t>(bytes_[i]);
            if (!isControl(b)) {
                print(b);
                ++i;
            } else if (const KnownSequence* k = match(i)) {
                apply(k->roles);
                i += k->bytes.size();
            } else if (b == ESC) {
                i = laser_ ? pclCommand(i) : escpCommand(i);
            } else {
                control(b);
                ++i;
            }
        }
        sheetStarted_ = !page_.runs.empty() || line_ > 0;
        if (!page_.runs.empty() || pages_.empty()) pages_.push_back(std::move(page_));
        return std::move(pages_);
    }

    // After run: whether the last sheet was printed on or moved and not yet ejected.
    bool sheetStarted() const { return sheetStarted_; }

  private:
    double advance() const {
        const double pitch = std::clamp(basePitch_ / (wide_ ? 2 : 1), MIN_PITCH, MAX_PITCH);
        return POINTS_PER_INCH / pitch * geometry_.widthScale;
    }

    const KnownSequence* match(std::size_t at) const {
        const std::string_view rest = bytes_.substr(at);
        for (const KnownSequence& k : known_)
            if (rest.starts_with(k.bytes)) return &k;
        return nullptr;
    }

    void reset() {
        basePitch_ = PICA_PITCH;
        wide_ = false;
        style_ = {};
    }

    void apply(std::uint16_t roles) {
        if (roles & Init) {
            // A laser printer's reset prints the page it holds.
            if (laser_ && !page_.runs.empty()) endPage();
            reset();
        }
        if (roles & Pica) {
            basePitch_ = PICA_PITCH;
            wide_ = false;
        }
        if (roles & WideOff) wide_ = false;
        if (roles & CondensedOff) basePitch_ = PICA_PITCH;
        if (roles & WideOn) wide_ = true;
        if (roles & CondensedOn) basePitch_ = condensedPitch_;
        if (roles & NlqOff) style_.letterQuality = false;
        if (roles & NlqOn) style_.letterQuality = true;
        if (roles & BoldOff) style_.bold = false;
        if (roles & BoldOn) style_.bold = true;
        if (roles & UnderlineOff) style_.underline = false;
        if (roles & UnderlineOn) style_.underline = true;
    }

    void breakRun() { open_ = false; }

    void endPage() {
        pages_.push_back(std::move(page_));
        page_ = {};
        pageCharacters_ = 0;
        line_ = 0;
        breakRun();
    }

    // Past the last line the paper is at the top of the next page; that page starts when
    // something is printed on it or the paper moves on.
    void toPrintableLine() {
        if (line_ >= LINES_PER_PAGE) endPage();
    }

    void lineFeed() {
        toPrintableLine();
        ++line_;
        breakRun();
    }

    void print(std::uint8_t b) {
        const double width = advance();
        const double at = x_;
        x_ += width;
        const PageGeometry& g = geometry_;
        if (g.left + at + width > g.right + 1e-6) return;  // past the printable area
        const char32_t glyph = cp437ToUnicode(b);
        if (!open_ && b == ' ' && !style_.underline) return;  // blanks alone leave no trace
        toPrintableLine();
        if (pageCharacters_ >= MAX_PAGE_CHARACTERS) return;
        ++pageCharacters_;
        if (!open_ || page_.runs.back().style != style_ || page_.runs.back().advance != width ||
            runEnd_ != at) {
            page_.runs.push_back({line_,
                                  g.left + at,
                                  g.top + line_ * g.lineHeight,
                                  g.lineHeight,
                                  width,
                                  style_,
                                  {}});
            open_ = true;
        }
        page_.runs.back().text.push_back(glyph);
        runEnd_ = x_;
    }

    void control(std::uint8_t b) {
        switch (b) {
            case '\r':
                x_ = 0;
                breakRun();
                return;
            case '\n':
            case 0x0B:  // vertical tab with no tab stops set: a line feed
                lineFeed();
                return;
            case 0x0C:
                endPage();
                x_ = 0;
                return;
            case 0x08:
                x_ = std::max(0.0, x_ - advance());
                breakRun();
                return;
            case '\t': {
                const double stop = TAB_COLUMNS * advance();
                x_ = (std::floor(x_ / stop + 1e-9) + 1) * stop;
                return;
            }
            default:
                break;
        }
        if (laser_) return;
        // The ESC/P single-byte pitch controls.
        if (b == 0x0E) wide_ = true;
        if (b == 0x14) wide_ = false;
        if (b == 0x0F) basePitch_ = condensedPitch_;
        if (b == 0x12) basePitch_ = PICA_PITCH;
    }

    std::uint8_t byteAt(std::size_t i) const {
        return i < bytes_.size() ? static_cast<std::uint8_t>(bytes_[i]) : 0;
    }

    std::size_t clampEnd(std::size_t end) const { return std::min(end, bytes_.size()); }

    std::size_t countAt(std::size_t i) const { return byteAt(i) + 256u * byteAt(i + 1); }

    // An ESC/P command the control set does not name; returns where the next byte starts.
    std::size_t escpCommand(std::size_t at) {
        if (at + 1 >= bytes_.size()) return bytes_.size();
        const std::uint8_t c = byteAt(at + 1);
        const std::size_t p = at + 2;  // the first parameter byte
        if (c >= ESCP_COMMANDS.size()) return p;
        const EscpCommand cmd = ESCP_COMMANDS[c];
        switch (cmd.form) {
            case EscpForm::Fixed: {
                const std::size_t end = clampEnd(p + cmd.count);
                if (end == p + cmd.count) escpMeaning(c, byteAt(p));
                return end;
            }
            case EscpForm::BitImage:
                return clampEnd(p + 2 + countAt(p));
            case EscpForm::Graphics: {
                const std::uint8_t m = byteAt(p);
                const std::size_t perColumn = m >= 64 ? 6 : m >= 32 ? 3 : 1;
                return clampEnd(p + 3 + perColumn * countAt(p + 1));
            }
            case EscpForm::NineGraphics:
                return clampEnd(p + 3 + 2 * countAt(p + 1));
            case EscpForm::NulList: {
                std::size_t i = p;
                while (i < bytes_.size() && i - p < NUL_LIST_LIMIT && byteAt(i) != 0) ++i;
                return clampEnd(i + 1);
            }
            case EscpForm::Extended:
                return clampEnd(p + 3 + countAt(p + 1));
            case EscpForm::PageLength:
                return clampEnd(p + (byteAt(p) == 0 ? 2 : 1));
            case EscpForm::Raster: {
                const std::size_t rows = byteAt(p + 3);
                const std::size_t columns = countAt(p + 4);
                return clampEnd(p + 6 + (columns * rows + 7) / 8);
            }
        }
        return p;
    }

    void escpMeaning(std::uint8_t c, std::uint8_t n) {
        const bool on = (n & 1) != 0;  // 1 or "1"
        switch (c) {
            case '@':
                reset();
                break;
            case 'E':
            case 'G':
                style_.bold = true;
                break;
            case 'F':
            case 'H':
                style_.bold = false;
                break;
            case '-':
                style_.underline = on;
                break;
            case 'x':
                style_.letterQuality = on;
                break;
            case 'W':
                wide_ = on;
                break;
            case 'P':
                basePitch_ = PICA_PITCH;
                break;
            case 'M':
                basePitch_ = ELITE_PITCH;
                break;
            case 0x0E:
                wide_ = true;
                break;
            case 0x0F:
                basePitch_ = condensedPitch_;
                break;
            case '!':  // master select
                basePitch_ = (n & 0x04) ? condensedPitch_ : (n & 0x01) ? ELITE_PITCH : PICA_PITCH;
                style_.bold = (n & 0x18) != 0;
                wide_ = (n & 0x20) != 0;
                style_.underline = (n & 0x80) != 0;
                break;
            default:
                break;
        }
    }

    // A PCL command the control set does not name: ESC and one character, or a parameterised
    // command (ESC, a group, values each ending in a parameter letter, upper case ending it).
    // Commands that carry data (their last letter W, or X of transparent print) skip it.
    std::size_t pclCommand(std::size_t at) {
        if (at + 1 >= bytes_.size()) return bytes_.size();
        const std::uint8_t kind = byteAt(at + 1);
        if (kind >= 0x30 && kind <= 0x7E) {
            if (kind == 'E') apply(Init);
            return at + 2;
        }
        if (kind < 0x21 || kind > 0x2F) return at + 1;
        std::size_t i = at + 2;
        std::uint8_t group = 0;
        if (byteAt(i) >= 0x60 && byteAt(i) <= 0x7E && i < bytes_.size()) group = byteAt(i++);
        const std::size_t limit = clampEnd(at + PCL_LOOKAHEAD);
        while (i < limit) {
            const std::size_t valueStart = i;
            while (i < limit && isValueByte(byteAt(i))) ++i;
            if (i >= limit) return i;
            const std::uint8_t letter = byteAt(i++);
            const std::string_view text = bytes_.substr(valueStart, i - 1 - valueStart);
            const bool last = letter >= 0x40 && letter <= 0x5E;
            if (!last && !(letter >= 0x60 && letter <= 0x7E)) return i - 1;  // not PCL after all
            const auto upper = static_cast<std::uint8_t>(last ? letter : letter - 0x20);
            if (upper == 'W' || (kind == '&' && group == 'p' && upper == 'X'))
                return clampEnd(i + static_cast<std::size_t>(std::max(0.0, number(text))));
            pclMeaning(kind, group, upper, text);
            if (last) return i;
        }
        return i;
    }

    static double number(std::string_view text) {
        double value = 0, scale = 0;
        bool negative = false;
        for (char c : text) {
            if (c == '-') negative = true;
            if (c == '.') scale = 1;
            if (c < '0' || c > '9') continue;
            if (scale > 0) {
                scale /= 10;
                value += (c - '0') * scale;
            } else if (value < 1e6) {
                value = value * 10 + (c - '0');
            }
        }
        return negative ? -value : value;
    }

    void pclMeaning(std::uint8_t kind, std::uint8_t group, std::uint8_t letter,
                    std::string_view value) {
        if ((kind == '(' || kind == ')') && group == 's') {
            if (letter == 'H') {
                basePitch_ = number(value);
                wide_ = false;
            }
            if (letter == 'B') style_.bold = number(value) > 0;
        } else if (kind == '&' && group == 'd') {
            if (letter == 'D') style_.underline = true;
            if (letter == '@') style_.underline = false;
        } else if (kind == '&' && group == 'k' && letter == 'S') {
            const double mode = number(value);
            basePitch_ = mode == 2 ? condensedPitch_ : mode == 4 ? ELITE_PITCH : PICA_PITCH;
        }
    }

    const bool laser_;
    const double condensedPitch_;
    const PageGeometry geometry_;
    std::vector<KnownSequence> known_;
    std::string_view bytes_;

    double basePitch_ = PICA_PITCH;
    bool wide_ = false;
    PrintStyle style_;
    double x_ = 0;  // from the first column, in points
    int line_ = 0;
    bool open_ = false;  // the last run of the page takes the next character
    double runEnd_ = 0;
    std::size_t pageCharacters_ = 0;
    PrintedPage page_;
    std::vector<PrintedPage> pages_;
    bool sheetStarted_ = false;
};

}  // namespace

bool leavesSheetStarted(std::string_view bytes, const PrinterControlSet& codes) {
    Renderer renderer(codes, LETTER_PAPER);  // the paper does not change where lines end
    renderer.run(bytes);
    return renderer.sheetStarted();
}

PageGeometry pageGeometryOf(PaperSize paper, const PrinterControlSet& codes) {
    const double formWidth =
        std::max(PAGE_LINE_WIDTH, CONDENSED_COLUMNS * POINTS_PER_INCH / condensedPitchOf(codes));
    const double formHeight = LINES_PER_PAGE * LINE_HEIGHT;
    const double areaWidth = std::max(0.0, paper.width - 2 * PRINTABLE_MARGIN);
    const double areaHeight = std::max(0.0, paper.height - 2 * PRINTABLE_MARGIN);
    PageGeometry g;
    g.widthScale = std::min(1.0, areaWidth / formWidth);
    g.lineHeight = LINE_HEIGHT * std::min(1.0, areaHeight / formHeight);
    g.left = (paper.width - formWidth * g.widthScale) / 2;
    g.top = (paper.height - LINES_PER_PAGE * g.lineHeight) / 2;
    g.right = paper.width - PRINTABLE_MARGIN;
    return g;
}

std::vector<PrintedPage> renderPrintJob(std::string_view bytes, const PrinterControlSet& codes,
                                        PaperSize paper) {
    return Renderer(codes, paper).run(bytes);
}

}  // namespace svnx
