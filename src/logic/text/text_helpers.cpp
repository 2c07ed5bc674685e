/*
 * Pads, trims and converts text without consulting the locale. Singles are written by getting
 * their shortest digits from decimalDigits and choosing between a plain and an exponent form. In
 * the other direction, decimalText checks the shape of the text first, and std::from_chars sees
 * only what passed. The integer parsers share parseRounded, which goes through double, whereas
 * parseSingle converts straight to float and settles range errors itself.
 */
#include "logic/text/text_helpers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "logic/text/decimal_text.h"

namespace svnx {

std::string upperCase(std::string_view text) {
    std::string out(text);
    // Plain range tests leave bytes above 127 alone, so accented letters are not raised.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string padRight(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

namespace {

bool isBlankOrControl(char c) {
    // Without the cast, codes from 128 up would be negative where char is signed and would be
    // trimmed as control characters.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::string trimText(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlankOrControl(text[first])) ++first;
    while (last > first && isBlankOrControl(text[last - 1])) --last;
    // Text made up of blanks alone leaves first equal to last and gives an empty string.
    return std::string(text.substr(first, last - first));
}

std::string trimTrailingBlanks(std::string_view text) {
    std::size_t last = text.size();
    while (last > 0 && text[last - 1] == ' ') --last;
    return std::string(text.substr(0, last));
}

std::string intText(std::int16_t value) {
    return std::to_string(value);
}

std::string longText(std::int32_t value) {
    return std::to_string(value);
}

std::string singleText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0f) return "0";

    // The shortest digits that read back to the same single.
    const DecimalDigits d = decimalDigits(std::fabs(value));
    const std::string& digits = d.digits;
    const int exponent = d.exponent;
    const int count = static_cast<int>(digits.size());
    const std::string plain = plainDecimal(d);

    // Exponent form: one digit before the point, a signed exponent of at least two digits.
    std::string withExponent = digits.substr(0, 1);
    if (count > 1) withExponent += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    withExponent += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) withExponent += '0';
    withExponent += std::to_string(magnitude);

    // Plain while it needs at most the 9 digits a single can carry, or is not longer anyway.
    const std::size_t plainDigits = plain.size() - (plain.find('.') == std::string::npos ? 0 : 1);
    const bool usePlain = plainDigits <= 9 || plain.size() <= withExponent.size();
    const std::string& chosen = usePlain ? plain : withExponent;
    return value < 0 ? "-" + chosen : chosen;
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the shape of decimal text and returns it without a leading plus sign (which the
// standard conversion does not take); nullopt for anything else.
std::optional<std::string> decimalText(std::string_view text) {
    std::size_t i = 0;
    std::string out;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
        } else if (c == '.' && !point) {
            // A second point ends the loop and is then rejected, because it is neither an exponent
            // nor the end of the text.
            point = true;
        } else {
            break;
        }
        out += c;
    }
    // At least one digit is needed on either side of the point: ".5" and "5." pass, "." and "-" do
    // not.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
        int exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits) out += text[i];
        // An exponent mark needs digits after it, so "1e" and "1e+" are no numbers.
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return out;
}

template <class Int>
std::optional<Int> parseRounded(std::string_view text) {
    const auto checked = decimalText(text);
    if (!checked) return std::nullopt;
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(checked->data(), checked->data() + checked->size(), value);
    if (ec != std::errc() || end != checked->data() + checked->size()) return std::nullopt;
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    const double rounded = std::floor(value + 0.5);
    // The range is tested after rounding and before the cast, which is undefined for a value that
    // does not fit. For 16 bits, 32767.4 passes as 32767 and 32767.5 fails as 32768.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<std::int16_t> parseInt16(std::string_view text) {
    return parseRounded<std::int16_t>(text);
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    return parseRounded<std::int32_t>(text);
}

std::optional<float> parseSingle(std::string_view text) {
    const auto checked = decimalText(text);
    if (!checked) return std::nullopt;
    const char* first = checked->data();
    const char* last = first + checked->size();
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (end != last) return std::nullopt;
    if (ec == std::errc()) return value;
    // The same error covers values too large and too small, so the text is read again as a double
    // to tell them apart.
    if (ec != std::errc::result_out_of_range) return std::nullopt;
    // Too large for a single is no number; too small for one is 0, as a single holds it.
    double wide = 0.0;
    const auto [wideEnd, wideError] = std::from_chars(first, last, wide);
    if (wideError == std::errc()) {
        if (std::fabs(wide) >= 1.0) return std::nullopt;
        // The sign survives, so "-1e-50" gives -0.
        return std::copysign(0.0f, static_cast<float>(wide));
    }
    // Even a double cannot hold the value, so the sign of the exponent decides: "1e-400" gives 0
    // and "1e400" gives nullopt.
    const std::string_view digits(first, checked->size());
    const std::size_t exponent = digits.find_first_of("eE");
    if (exponent == std::string_view::npos || exponent + 1 >= digits.size() ||
        digits[exponent + 1] != '-')
        return std::nullopt;
    return digits.front() == '-' ? -0.0f : 0.0f;
}

}  // namespace svnx
