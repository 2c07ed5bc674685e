#include "logic/text/decimal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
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
