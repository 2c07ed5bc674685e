// Fixed-point values held exactly as whole numbers of tenths or thousandths, written in the
// program's shortest decimal form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace svnx {

// The value `scaled` / 10^decimals in the shortest decimal form: no zero before the point
// (.452, -.3), no trailing zeros after it, no point for a whole value (236 tenths: "23.6";
// 250 tenths: "25"; -300 thousandths: "-.3").
std::string scaledText(std::int64_t scaled, int decimals);

// A single-precision value (a raw score, a weight) in the shortest decimal form, rounded to at
// most seven significant digits: 32.5 is "32.5", .5 is ".5", 100.00001 is "100", 12345678 is
// "12345680". Never an exponent and never a blank.
std::string sevenDigitText(float value);

// The significant digits of a positive finite value and the power of ten of the first one
// (3.25 is "325" and 0; .05 is "5" and -2). With a precision, the value is rounded to that many
// digits after the first and trailing zeros are dropped; without, the digits are the shortest
// that read back to the same value.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};
DecimalDigits decimalDigits(double magnitude, std::optional<int> precision);
DecimalDigits decimalDigits(float magnitude);
// The digits written out with the point in its place and no exponent: ".05", "325", "3.25".
std::string plainDecimal(const DecimalDigits& d);

// floor(numerator / denominator) for a denominator above 0, also for a negative numerator.
constexpr std::int64_t floorDiv(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t q = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? q - 1 : q;
}

// floor(numerator / denominator + 0.5) exactly, for a denominator above 0: halves round up.
constexpr std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    return floorDiv(2 * numerator + denominator, 2 * denominator);
}

}  // namespace svnx
