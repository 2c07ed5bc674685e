/*
 * Checks how two ScreenGrid states become the runs of text to write, how one DOS attribute byte
 * becomes a TextStyle, and which attribute suits clearing the screen. Grids are filled in memory
 * with put, and the results are compared as plain values, so no terminal is needed. The styles
 * that styleFor gives decide where screenChanges ends a run and which blanks clearingAttribute may
 * count, so a change to that mapping can show up in the other tests here as well.
 */
#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace svnx {
namespace {

// Rows and columns count from 1, and the column moves on with each byte without wrapping, so the
// text has to fit its row. The cast is needed because bytes such as 0xC9 may be negative as char,
// and braces refuse the narrowing.
void put(ScreenGrid& g, int row, int col, std::string_view text, std::uint8_t attr) {
    for (char c : text) g.at(row, col++) = Cell{static_cast<std::uint8_t>(c), attr};
}

TEST(ScreenChanges, AnUnchangedScreenWritesNothing) {
    ScreenGrid g;
    put(g, 1, 1, "\xC9\xCD\xCD\xBB", 0x1B);
    g.cursorVisible = true;
    // The same grid stands on both sides, so nothing can differ; a visible cursor must not cause a
    // run either.
    EXPECT_TRUE(screenChanges(&g, g, ColourMode::Colours16).empty());
}

TEST(ScreenChanges, OneChangedCellIsOneWrite) {
    ScreenGrid shown;
    ScreenGrid next = shown;
    // The run holds wide characters, not DOS bytes: 0xDB has to come out as the full block.
    next.at(50, 80) = Cell{0xDB, 0x1E};
    const auto runs = screenChanges(&shown, next, ColourMode::Colours16);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (ScreenRun{50, 80, styleFor(0x1E, ColourMode::Colours16), L"█"}));
}

TEST(ScreenChanges, RunsBreakAtUnchangedCellsAndStyleChanges) {
    ScreenGrid shown;
    ScreenGrid next = shown;
    // "ab" takes columns 10 and 11 and "cd" takes 13 and 14, so the gap at 12 parts them. "e"
    // follows directly at 15, where only the change from 0x1F to 0x4E starts a new run.
    put(next, 3, 10, "ab", 0x1F);
    put(next, 3, 13, "cd", 0x1F);  // column 12 unchanged
    put(next, 3, 15, "e", 0x4E);
    const auto runs = screenChanges(&shown, next, ColourMode::Colours16);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].col, 10);
    EXPECT_EQ(runs[0].text, L"ab");
    EXPECT_EQ(runs[1].col, 13);
    EXPECT_EQ(runs[1].text, L"cd");
    EXPECT_EQ(runs[2].col, 15);
    EXPECT_EQ(runs[2].text, L"e");
}

TEST(ScreenChanges, WithNothingShownEveryCellIsWritten) {
    ScreenGrid next;
    put(next, 2, 79, "xy", 0x70);  // runs never continue onto the next row
    const auto runs = screenChanges(nullptr, next, ColourMode::Colours16);
    std::size_t cells = 0;
    for (const ScreenRun& r : runs) {
        // The last column of a run is its start less 1 plus its length: "xy" at column 79 gives 79
        // - 1 + 2 = 80, which still fits.
        EXPECT_LE(r.col - 1 + static_cast<int>(r.text.size()), SCREEN_COLS) << "row " << r.row;
        cells += r.text.size();
    }
    EXPECT_EQ(cells, static_cast<std::size_t>(SCREEN_COLS * SCREEN_ROWS));
}

TEST(ScreenChanges, MonochromeShowsInvisibleTextAsBlanks) {
    ScreenGrid shown;
    ScreenGrid next = shown;
    // Foreground and background are both 0 here, which monochrome styles as hidden. The letters
    // are replaced by the same number of blanks, so the columns after them still line up.
    put(next, 1, 1, "ab", 0x00);
    put(next, 1, 3, "c", 0x07);
    const auto runs = screenChanges(&shown, next, ColourMode::Monochrome);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, L"  ");
    EXPECT_EQ(runs[1].text, L"c");
}

TEST(ClearingAttribute, TheCommonestBlankThatShowsOnlyABackground) {
    ScreenGrid blue;
    blue.cells.fill(Cell{' ', 0x1F});
    put(blue, 1, 1, std::string(30, ' '), 0x70);
    // The x cells carry the winning attribute but are not blanks; enough blank cells remain for
    // 0x1F to win.
    put(blue, 2, 1, std::string(79, 'x'), 0x1F);
    ScreenGrid reversed;  // grey backgrounds are reverse video on a monochrome display
    reversed.cells.fill(Cell{' ', 0x70});
    put(reversed, 1, 1, "  ", 0x07);
    ScreenGrid blinking;  // a bright background blinks
    blinking.cells.fill(Cell{' ', 0x9F});
    ScreenGrid noBlanks;
    noBlanks.cells.fill(Cell{'#', 0x07});
    struct Case {
        const char* name;
        // Held by reference, so the grids must be declared before the table and outlive it.
        const ScreenGrid& grid;
        ColourMode mode;
        std::optional<std::uint8_t> expected;
    };
    const Case cases[] = {
        {"most cells blank blue", blue, ColourMode::Colours16, 0x1F},
        {"bright white blanks are bold on 8 colours", blue, ColourMode::Colours8, 0x70},
        {"monochrome skips reverse video", reversed, ColourMode::Monochrome, 0x07},
        {"blinking blanks do not count", blinking, ColourMode::Colours16, std::nullopt},
        {"no blank at all", noBlanks, ColourMode::Colours16, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(clearingAttribute(c.grid, c.mode), c.expected) << c.name;
}

// DOS numbers blue 1 and red 4 while the terminal has them the other way round, so bits 0 and 2 of
// a colour change places. In 0x4E the foreground 14 is 8 + 6 and becomes 8 + 3 = 11, and the
// background 4 becomes 1. Monochrome keeps the colours at 7 on 0 and tells attributes apart by the
// flags alone.
TEST(StyleFor, MapsDosAttributes) {
    struct Case {
        std::uint8_t attr;
        ColourMode mode;
        TextStyle style;
    };
    using M = ColourMode;
    // TextStyle: fg, bg, bold, blink, reverse, underline, hidden.
    const Case cases[] = {
        {0x07, M::Colours16, {7, 0}},
        {0x1F, M::Colours16, {15, 4}},      // bright white on blue
        {0x1F, M::Colours8, {7, 4, true}},  // bright shown bold
        {0x4E, M::Colours16, {11, 1}},      // yellow on red
        {0x4E, M::Colours8, {3, 1, true}},
        {0x36, M::Colours16, {3, 6}},  // brown on cyan
        {0x25, M::Colours16, {5, 2}},  // magenta on green
        {0x08, M::Colours16, {8, 0}},  // dark grey
        {0x08, M::Colours8, {0, 0, true}},
        {0x9E, M::Colours16, {11, 4, false, true}},  // bit 7 blinks, background stays blue
        {0x07, M::Monochrome, {7, 0}},
        {0x0F, M::Monochrome, {7, 0, true}},
        {0x70, M::Monochrome, {7, 0, false, false, true}},
        {0x7F, M::Monochrome, {7, 0, true, false, true}},
        {0x30, M::Monochrome, {7, 0, false, false, true}},  // black on a colour
        {0x17, M::Monochrome, {7, 0}},                      // white on blue stays normal
        {0x01, M::Monochrome, {7, 0, false, false, false, true}},
        {0x00, M::Monochrome, {7, 0, false, false, false, false, true}},
        {0x77, M::Monochrome, {7, 0, false, false, true, false, true}},
        {0x08, M::Monochrome, {7, 0, true}},
        {0xF0, M::Monochrome, {7, 0, false, true, true}},
    };
    for (const Case& c : cases) {
        const TextStyle s = styleFor(c.attr, c.mode);
        // The int conversions make the byte values print as numbers; streamed as they are, they
        // would appear as characters.
        EXPECT_EQ(s, c.style) << "attribute 0x" << std::hex << int{c.attr} << " mode "
                              << static_cast<int>(c.mode) << ": got fg " << std::dec << int{s.fg}
                              << " bg " << int{s.bg} << " bold " << s.bold << " blink " << s.blink
                              << " reverse " << s.reverse << " underline " << s.underline
                              << " hidden " << s.hidden;
    }
}

}  // namespace
}  // namespace svnx
