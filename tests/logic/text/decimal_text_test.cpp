#include "logic/text/decimal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace svnx {
namespace {

TEST(ScaledText, ShortestDecimalForm) {
    const std::vector<std::tuple<std::int64_t, int, std::string>> cases = {
        {236, 1, "23.6"}, {250, 1, "25"},   {5, 1, ".5"},   {0, 1, "0"},       {-5, 1, "-.5"},
        {452, 3, ".452"}, {-300, 3, "-.3"}, {1000, 3, "1"}, {1250, 3, "1.25"}, {7, 3, ".007"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(scaledText(value, decimals), text) << value << " / 10^" << decimals;
}

// Raw scores and weights as reports print them: at most seven significant digits, so a sum
// of weights that is not exact in binary still prints as the teacher typed it.
TEST(SevenDigitText, ShortestFormOfASingle) {
    const std::vector<std::pair<float, std::string>> cases = {
        {32.5f, "32.5"},
        {.5f, ".5"},
        {0.0f, "0"},
        {-.5f, "-.5"},
        {7.0f, "7"},
        {100.0f, "100"},
        {.1f, ".1"},
        {33.3f, "33.3"},
        {.1f + .6f, ".7"},  // .70000005 as the nearest single
        {8999.1f, "8999.1"},
        {1234567.f, "1234567"},
        {12345678.f, "12345680"},  // the eighth digit rounds away
        {.0001234f, ".0001234"},
        {1e-10f, ".0000000001"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(sevenDigitText(value), text) << value;
}

TEST(RoundedQuotient, HalvesRoundUpExactly) {
    EXPECT_EQ(roundedQuotient(143, 2), 72);    // 71.5
    EXPECT_EQ(roundedQuotient(1000, 16), 63);  // 62.5
    EXPECT_EQ(roundedQuotient(1000, 3), 333);
    EXPECT_EQ(roundedQuotient(2000, 3), 667);
    EXPECT_EQ(roundedQuotient(-3, 2), -1);  // -1.5 rounds up to -1
    EXPECT_EQ(roundedQuotient(-5, 3), -2);  // -1.67
}

}  // namespace
}  // namespace svnx
