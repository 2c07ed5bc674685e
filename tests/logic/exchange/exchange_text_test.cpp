/*
 * Checks the text conversions of the exchange formats: UTF-8 to code page 437 and back, the search
 * for malformed UTF-8, and the writing and reading of single-precision numbers. There are two ways
 * into code page 437. utf8ToCp437 refuses characters such as control codes and names the one it
 * refused, while utf8ToCp437Bytes has to accept what cp437BytesToUtf8 makes of any byte.
 */
#include "logic/exchange/exchange_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace svnx {
namespace {

TEST(ExchangeText, LettersOfCodePage437MapExactlyAndOthersAreRefused) {
    struct Case {
        std::string_view utf8;
        std::string_view cp437;
    };
    const Case mapped[] = {
        {"é", "\x82"},        {"ñ", "\xA4"},     {"ü", "\x81"}, {"ç", "\x87"},
        {"ß", "\xE1"},        {"Ä", "\x8E"},     {"Ñ", "\xA5"}, {"Ö", "\x99"},
        {"É", "\x90"},        {"Zoë", "Zo\x89"}, {"£", "\x9C"}, {"O'Neil, José", "O'Neil, Jos\x82"},
        {"\xC2\xA0", "\xFF"},
    };
    for (const Case& c : mapped) {
        const Cp437Text text = utf8ToCp437(c.utf8);
        EXPECT_FALSE(text.refused) << c.utf8;
        EXPECT_EQ(text.text, c.cp437) << c.utf8;
        EXPECT_EQ(cp437BytesToUtf8(text.text), c.utf8);
    }
    struct Refused {
        std::string_view utf8;
        char32_t ch;
    };
    // The expected character is the first one refused: in the e with a combining accent the e
    // passes and U+0301 is reported, as the pair is not joined into é.
    const Refused refused[] = {
        {"Œuf", 0x152},      {"Łukasz", 0x141},    {"ă", 0x103},
        {"😀", 0x1F600},      {"e\xCC\x81", 0x301},  // e and a combining accent
        {"tab\there", 0x09}, {"☺", 0x263A},         // a control code's glyph is no typed text
        {"⌂", 0x2302},
    };
    for (const Refused& r : refused) {
        const Cp437Text text = utf8ToCp437(r.utf8);
        ASSERT_TRUE(text.refused) << r.utf8;
        EXPECT_EQ(*text.refused, r.ch) << r.utf8;
    }
}

TEST(ExchangeText, EveryByteOfAClassFileTextSurvivesTheWayThroughUtf8) {
    // All 256 bytes go in, control codes included, so two bytes sharing one character would make
    // the way back fail.
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string utf8 = cp437BytesToUtf8(all);
    EXPECT_FALSE(firstInvalidUtf8(utf8));
    const std::optional<std::string> back = utf8ToCp437Bytes(decodeUtf8(utf8));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
    EXPECT_FALSE(utf8ToCp437Bytes(U"\u0152"));
}

TEST(ExchangeText, MalformedUtf8IsFoundAtItsFirstBadByte) {
    struct Case {
        std::string_view text;
        std::optional<std::size_t> bad;
    };
    // Offsets count from 0 and point at the start of the bad sequence: the cut-short one gives 2,
    // its lead byte, not 3, the end of the text.
    const Case cases[] = {
        {"plain", std::nullopt}, {"caf\xC3\xA9", std::nullopt}, {"caf\xE9", 3},  // Latin-1
        {"ab\xC3", 2},                                                           // cut short
        {"\xC0\xAF", 0},                                                         // overlong
        {"x\xED\xA0\x80", 1},                                                    // a surrogate
        {"\xF4\x90\x80\x80", 0},                                                 // beyond U+10FFFF
        {"ok\x80", 2},  // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(firstInvalidUtf8(c.text), c.bad) << c.text;
}

TEST(ExchangeText, SinglesAreWrittenShortAndReadBackExactly) {
    EXPECT_EQ(exactSingleText(7.5f), "7.5");
    EXPECT_EQ(exactSingleText(8.3f), "8.3");
    EXPECT_EQ(exactSingleText(100.0f), "100");
    EXPECT_EQ(exactSingleText(-0.0f), "-0");
    const float hard[] = {0.1f,  1e-7f,     3.4028235e38f, std::numeric_limits<float>::denorm_min(),
                          -0.0f, 1234.5677f};
    for (float f : hard) {
        const std::optional<float> back = parseExactSingle(exactSingleText(f));
        ASSERT_TRUE(back) << f;
        // Compares the bits because == takes -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(f));
    }
    // 1e39 is refused because it lies beyond the largest single, about 3.4e38.
    for (std::string_view bad : {"", "1e39", "nan", "inf", "7,5", "+1", "1 ", "abc"})
        EXPECT_FALSE(parseExactSingle(bad)) << bad;
}

}  // namespace
}  // namespace svnx
