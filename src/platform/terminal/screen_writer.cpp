#include "platform/terminal/screen_writer.h"

#include <array>
#include <cstring>

#include "logic/text/cp437.h"

namespace svnx {
namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, white) to ANSI order
// (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<std::uint8_t, 8> DOS_TO_ANSI{0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::uint8_t BLUE = 1, LIGHT_GREY = 7;

// A monochrome display: light grey behind the text, or black text on any colour, is reverse
// video; blue text on black is underlined; text in its own background colour is invisible.
TextStyle monochromeStyle(std::uint8_t fg, std::uint8_t bg) {
    const std::uint8_t base = fg & 7;
    const bool bright = (fg & 8) != 0;
    TextStyle s;
    s.bold = bright;
    s.reverse = bg == LIGHT_GREY || (bg != 0 && fg == 0);
    s.underline = fg == BLUE && bg == 0;
    s.hidden = !bright && base == bg;
    return s;
}

bool sameRow(const ScreenGrid& a, const ScreenGrid& b, int row) {
    static_assert(sizeof(Cell) == 2, "a row is compared as its bytes");
    return std::memcmp(&a.at(row, 1), &b.at(row, 1), SCREEN_COLS * sizeof(Cell)) == 0;
}

}  // namespace

TextStyle styleFor(std::uint8_t attr, ColourMode mode) {
    const std::uint8_t fg = attr & 0x0F;
    const std::uint8_t bg = (attr >> 4) & 0x07;
    TextStyle s;
    switch (mode) {
        case ColourMode::Monochrome:
            s = monochromeStyle(fg, bg);
            break;
        case ColourMode::Colours8:
            s.fg = DOS_TO_ANSI[fg & 7];
            s.bold = (fg & 8) != 0;
            s.bg = DOS_TO_ANSI[bg];
            break;
        case ColourMode::Colours16:
            s.fg = static_cast<std::uint8_t>(DOS_TO_ANSI[fg & 7] + (fg & 8));
            s.bg = DOS_TO_ANSI[bg];
            break;
    }
    s.blink = (attr & 0x80) != 0;
    return s;
}

std::vector<ScreenRun> screenChanges(const ScreenGrid* shown, const ScreenGrid& next,
                                     ColourMode mode) {
    std::vector<ScreenRun> runs;
    // The style of each attribute met, worked out once.
    std::array<TextStyle, 256> styles;
    std::array<bool, 256> styled{};
    auto styleOf = [&](std::uint8_t attr) -> const TextStyle& {
        if (!styled[attr]) {
            styles[attr] = styleFor(attr, mode);
            styled[attr] = true;
        }
        return styles[attr];
    };
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        // Most frames change a few rows: a row that is the same throughout is passed over with
        // one compare of its bytes, and only a changed row is looked at cell by cell.
        if (shown != nullptr && sameRow(*shown, next, row)) continue;
        const Cell* cells = &next.at(row, 1);
        const Cell* was = shown != nullptr ? &shown->at(row, 1) : nullptr;
        auto changed = [&](int i) { return was == nullptr || !(was[i] == cells[i]); };
        for (int i = 0; i < SCREEN_COLS;) {
            if (!changed(i)) {
                ++i;
                continue;
            }
            // A run: the changed cells from here on that show in the same style.
            const TextStyle& style = styleOf(cells[i].attr);
            int end = i + 1;
            while (end < SCREEN_COLS && changed(end) &&
                   (cells[end].attr == cells[i].attr || styleOf(cells[end].attr) == style))
                ++end;
            ScreenRun& run = runs.emplace_back(ScreenRun{row, i + 1, style, {}});
            run.text.resize(static_cast<std::size_t>(end - i));
            for (int k = i; k < end; ++k)
                run.text[static_cast<std::size_t>(k - i)] =
                    style.hidden ? L' ' : static_cast<wchar_t>(cp437ToUnicode(cells[k].ch));
            i = end;
        }
    }
    return runs;
}

std::optional<std::uint8_t> clearingAttribute(const ScreenGrid& grid, ColourMode mode) {
    std::array<int, 256> blanks{};
    for (const Cell& cell : grid.cells)
        if (cell.ch == ' ') ++blanks[cell.attr];
    std::optional<std::uint8_t> best;
    for (int attr = 0; attr < 256; ++attr) {
        if (blanks[attr] == 0) continue;
        const TextStyle s = styleFor(static_cast<std::uint8_t>(attr), mode);
        if (s.bold || s.blink || s.reverse || s.underline) continue;
        if (!best || blanks[attr] > blanks[*best]) best = static_cast<std::uint8_t>(attr);
    }
    return best;
}

}  // namespace svnx
