#include "logic/text/decimal_text.h"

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

}  // namespace svnx
