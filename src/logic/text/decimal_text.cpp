/*
 * Writes numbers in plain decimal form along two paths. Fixed-point integers are split by
 * division, so no floating point is involved. Floating values go through std::to_chars in
 * scientific form, are taken apart into digits and an exponent, and plainDecimal then sets the
 * point.
 */
#include "logic/text/decimal_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace svnx {

std::string scaledText(std::int64_t scaled, int decimals) {
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose positive
    // counterpart does not fit the signed type.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;

    std::string text = negative ? "-" : "";
    const std::uint64_t whole = magnitude / unit;
    std::uint64_t fraction = magnitude % unit;
    if (whole != 0 || fraction == 0) text += std::to_string(whole);
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // The division loses zeros right after the point, so they are put back: 5 thousandths
        // gives "5", then "005", then ".005".
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text;
}

namespace {

DecimalDigits digitsOf(std::string_view scientific) {
    const std::size_t e = scientific.find('e');
    DecimalDigits d;
    for (char c : scientific.substr(0, e))
        if (c != '.') d.digits += c;
    // std::from_chars takes no plus sign, so it is stepped over; a minus sign is left for it to
    // read.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), d.exponent);
    return d;
}

}  // namespace

DecimalDigits decimalDigits(double magnitude, std::optional<int> precision) {
    char buffer[64];
    const auto [end, ec] = precision ? std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                     std::chars_format::scientific, *precision)
                                     : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                     std::chars_format::scientific);
    DecimalDigits d = digitsOf({buffer, static_cast<std::size_t>(end - buffer)});
    if (precision) d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

DecimalDigits decimalDigits(float magnitude) {
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    return digitsOf({buffer, static_cast<std::size_t>(end - buffer)});
}

// Digits "5" with exponent -2 give whole = -1, so one zero follows the point: ".05".
std::string plainDecimal(const DecimalDigits& d) {
    // The point stands after `whole` digits.
    const int whole = d.exponent + 1;
    const int count = static_cast<int>(d.digits.size());
    if (whole <= 0) return "." + std::string(static_cast<std::size_t>(-whole), '0') + d.digits;
    if (whole >= count) return d.digits + std::string(static_cast<std::size_t>(whole - count), '0');
    return d.digits.substr(0, static_cast<std::size_t>(whole)) + "." +
           d.digits.substr(static_cast<std::size_t>(whole));
}

std::string sevenDigitText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0f) return "0";
    // Seven significant digits, written out in plain form.
    const std::string plain = plainDecimal(decimalDigits(std::fabs(static_cast<double>(value)), 6));
    return value < 0 ? "-" + plain : plain;
}

}  // namespace svnx
