/*
 * Checks the text helpers group by group: fixed-width padding, trimming, upper case, numbers to
 * text, and text back to numbers. The padding, trimming, upper-case and whole-number groups
 * compare one call with one literal result. The two tests of single texts chain singleText into
 * parseSingle, so a change to the format written by one has to be matched by the other. The tests
 * share no state and can run in any order.
 */
#include "logic/text/text_helpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace svnx {
namespace {

TEST(TextHelpers, FixedWidthFields) {
    EXPECT_EQ(padRight("Kim", 6), "Kim   ");
    // Both padding functions also cut to the width, but at opposite ends: padRight keeps the first
    // characters, padLeft the last, so 123456 in 4 columns becomes 3456.
    EXPECT_EQ(padRight("Chemistry", 4), "Chem");
    EXPECT_EQ(padRight("", 2), "  ");
    EXPECT_EQ(padLeft("42", 5), "   42");
    EXPECT_EQ(padLeft("123456", 4), "3456");
    EXPECT_EQ(padLeft("abc", 3), "abc");
}

TEST(TextHelpers, TrimRemovesBlanksAndControlsAtBothEndsOnly) {
    EXPECT_EQ(trimText(" \t Works  well\r\n\x1a"), "Works  well");
    EXPECT_EQ(trimText("\x01\x02 "), "");
    // Code-page 437 letters above 127 are characters, not controls.
    EXPECT_EQ(trimText("\x82t\x82 "), "\x82t\x82");
    EXPECT_EQ(trimTrailingBlanks("  Lee   "), "  Lee");
}

TEST(TextHelpers, UpperCaseChangesOnlyTheLettersAToZ) {
    // Code page 437 letters (0x81 u-umlaut, 0x82 e-acute) stay as they are in any locale.
    EXPECT_EQ(upperCase("Grade 10 chem\x81\x82 {az}"), "GRADE 10 CHEM\x81\x82 {AZ}");
    EXPECT_EQ(upperCase(""), "");
}

TEST(TextHelpers, WholeNumberTexts) {
    EXPECT_EQ(intText(0), "0");
    EXPECT_EQ(intText(-1), "-1");
    EXPECT_EQ(intText(-32768), "-32768");
    EXPECT_EQ(longText(2147483647), "2147483647");
    EXPECT_EQ(longText(-40), "-40");
}

struct SingleCase {
    float value;
    const char* text;
};

TEST(TextHelpers, SingleTextsAreShortestAndReadBack) {
    // The digits stop once they identify the float: 123456789.0f is held as 123456792, and since
    // floats there are 8 apart, 123456790 is enough to read it back.
    const SingleCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {-1.0f, "-1"},
        {0.452f, ".452"},
        {-0.5f, "-.5"},
        {12.5f, "12.5"},
        {0.1f, ".1"},
        {33.33333f, "33.33333"},
        {2.0f / 3, ".6666667"},
        {1e6f, "1000000"},
        {123456789.0f, "123456790"},
        {1e-7f, ".0000001"},
        {1.5e-9f, "1.5E-09"},
        {1e-10f, "1E-10"},
        {1e10f, "1E+10"},
        {-2.5e12f, "-2.5E+12"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.4e-45f, "1E-45"},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(singleText(c.value), c.text);
        const std::optional<float> back = parseSingle(singleText(c.value));
        ASSERT_TRUE(back.has_value());
        // Both zeros are written as 0, and this still holds for -0.0f because the two compare
        // equal.
        EXPECT_EQ(*back, c.value);
    }
}

TEST(TextHelpers, EverySingleOfASweepReadsBackExactly) {
    // Bit patterns spread over the whole finite range, both signs.
    for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 0x000F4243u) {
        // The bound 0x7F800000 is the pattern of infinity, so the values stay finite. The step of
        // 1000003 gives 2140 patterns, each tried with the sign bit clear and set.
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            const float value = std::bit_cast<float>(bits | sign);
            const std::string text = singleText(value);
            const std::optional<float> back = parseSingle(text);
            ASSERT_TRUE(back.has_value()) << text;
            ASSERT_EQ(*back, value) << text;
            ASSERT_NE(text.substr(0, 2), "0.") << text;
            ASSERT_NE(text.substr(0, 3), "-0.") << text;
        }
    }
}

// A nullopt means that the parser must refuse the text; the two parsers can disagree, as for
// 32767.5.
struct ParseCase {
    const char* text;
    std::optional<std::int16_t> int16;
    std::optional<float> single;
};

TEST(TextHelpers, ParsingDecimalText) {
    // The range is judged after rounding: 32767.4 becomes 32767 and fits, while 32767.5 becomes
    // 32768 and does not.
    const ParseCase cases[] = {
        {"25", 25, 25.0f},
        {"-3", -3, -3.0f},
        {"+7", 7, 7.0f},
        {".452", 0, 0.452f},
        {"2.5", 3, 2.5f},  // halves round up
        {"-2.5", -2, -2.5f},
        {"-2.6", -3, -2.6f},
        {"32767.4", 32767, 32767.4f},
        {"32767.5", std::nullopt, 32767.5f},  // rounds beyond 16 bits
        {"-32768", -32768, -32768.0f},
        {"1E+02", 100, 100.0f},
        {"1e-7", 0, 1e-7f},
        {"5.", 5, 5.0f},
        {"", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e39", std::nullopt, std::nullopt},  // beyond a single
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(parseInt16(c.text), c.int16);
        EXPECT_EQ(parseSingle(c.text), c.single);
    }
    EXPECT_EQ(parseInt32("2147483647"), 2147483647);
    // The literal 2147483648 does not fit an int, so the lowest value is written as a subtraction.
    EXPECT_EQ(parseInt32("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(parseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(parseInt32("1E9"), 1000000000);
}

}  // namespace
}  // namespace svnx
