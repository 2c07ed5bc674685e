/*
 * Checks the translation of code page 437 bytes to Unicode, one byte at a time and as UTF-8 text.
 * Control codes count as pictures here, and byte 0 as a blank.
 */
#include "logic/text/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

namespace svnx {
namespace {

TEST(Cp437, GlyphsOfTheCharactersTheScreensUse) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    };
    constexpr Case cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x10, U'►'}, {0x11, U'◄'}, {0x18, U'↑'},
        {0x19, U'↓'}, {0x1A, U'→'}, {0x1B, U'←'}, {0x1E, U'▲'}, {0x1F, U'▼'}, {0x41, U'A'},
        {0x7E, U'~'}, {0x7F, U'⌂'}, {0x82, U'é'}, {0xB0, U'░'}, {0xB1, U'▒'}, {0xB3, U'│'},
        {0xBA, U'║'}, {0xBB, U'╗'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'},
        {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << "byte 0x" << std::hex << int{c.byte};
}

// Every byte has a glyph of its own, one cell wide: anything else would shift the rest of
// the row on the terminal.
TEST(Cp437, EveryByteIsADistinctSingleCellGlyph) {
    // wcwidth answers according to the process locale, and in the plain C locale it would not know
    // these glyphs.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    // Byte 0 is left out because it shares the space glyph with byte 0x20.
    for (int b = 1; b < 256; ++b) {
        const char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b << " repeats a glyph";
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << "byte " << b;
    }
    // The locale belongs to the whole process, so it is put back for later tests.
    std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, TextBecomesUtf8) {
    EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB Caf\x82 \x10"), "╔═╗ Café ►");
    // The explicit length keeps the zero byte, where a plain literal would end after the "a".
    EXPECT_EQ(cp437ToUtf8(std::string("a\0b", 3)), "a b");
}

}  // namespace
}  // namespace svnx
