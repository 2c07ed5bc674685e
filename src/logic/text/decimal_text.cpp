#include "logic/text/decimal_text.h"

#include <charconv>
#include <cmath>

namespace svnx {

std::string scaledText(std::int64_t scaled, int decimals) {
    const bool negative = scaled < 0;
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
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text;
}

std::string sevenDigitText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0f) return "0";

    // Seven significant digits as d.dddddde+xx, then written out in plain form.
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                      std::chars_format::scientific, 6);
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    digits.erase(digits.find_last_not_of('0') + 1);

    // The point stands after `whole` digits.
    const int whole = exponent + 1;
    const int count = static_cast<int>(digits.size());
    std::string plain;
    if (whole <= 0) {
        plain = "." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    } else if (whole >= count) {
        plain = digits + std::string(static_cast<std::size_t>(whole - count), '0');
    } else {
        plain = digits.substr(0, static_cast<std::size_t>(whole)) + "." +
                digits.substr(static_cast<std::size_t>(whole));
    }
    return value < 0 ? "-" + plain : plain;
}

}  // namespace svnx
