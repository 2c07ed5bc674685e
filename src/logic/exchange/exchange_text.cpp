/*
 * Converts between UTF-8, Unicode characters and code page 437 bytes, and between single-precision
 * numbers and their text. One checker, sequenceLength, decides what counts as well-formed UTF-8
 * for both validation and decoding, so the two agree. In the other direction byteOfGlyph searches
 * the glyph table for a character's byte, and its two callers differ in what they accept:
 * utf8ToCp437 refuses the control range, utf8ToCp437Bytes lets every byte value through.
 */
#include "logic/exchange/exchange_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "logic/text/cp437.h"

namespace svnx {

std::string problemText(const ExchangeProblem& problem) {
    std::string out;
    if (problem.row > 0) out += "row " + std::to_string(problem.row);
    if (problem.column > 0) {
        if (!out.empty()) out += ", ";
        out += "column " + std::to_string(problem.column);
    }
    if (!out.empty()) out += ": ";
    return out + problem.message;
}

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when it is not well formed.
std::size_t sequenceLength(std::string_view text, std::size_t at, char32_t* decoded) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t ch = 0;
    char32_t least = 0;
    if (b0 < 0x80) {
        if (decoded) *decoded = b0;
        return 1;
    }
    // C0 and C1 are left out because they could only begin overlong two-byte forms; the F4 limit
    // below likewise drops leads that lie beyond U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        ch = b0 & 0x1Fu;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        ch = b0 & 0x0Fu;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        ch = b0 & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[at + i]);
        if ((b & 0xC0) != 0x80) return 0;
        ch = (ch << 6) | (b & 0x3Fu);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below the 0x800
    // a three-byte sequence must reach, and is refused here.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
    if (decoded) *decoded = ch;
    return length;
}

// The byte that shows a character, bytes 1..255; 0 when none does.
std::uint8_t byteOfGlyph(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<std::uint8_t>(ch);
    // The search starts at 1 so that 0 stays free to mean "no byte"; where two bytes share a
    // glyph, the lower one wins.
    for (int b = 1; b < 256; ++b)
        if (CP437_GLYPHS[static_cast<std::size_t>(b)] == ch) return static_cast<std::uint8_t>(b);
    return 0;
}

}  // namespace

std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = sequenceLength(text, at, nullptr);
        if (length == 0) return at;
        at += length;
    }
    return std::nullopt;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t ch = 0;
        const std::size_t length = sequenceLength(text, at, &ch);
        if (length == 0) {
            out.push_back(0xFFFD);
            // Skipping a single byte lets decoding pick up again at the next good lead byte, and
            // guarantees that the loop ends.
            ++at;
            continue;
        }
        out.push_back(ch);
        at += length;
    }
    return out;
}

std::string codePointName(char32_t ch) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string digits;
    // Digits are put in front, lowest first, until the value is used up and there are at least
    // four: 0xE9 gives 9, E, 0, 0 and so "00E9".
    for (auto v = static_cast<std::uint32_t>(ch); v != 0 || digits.size() < 4; v >>= 4)
        digits.insert(digits.begin(), HEX[v & 0xF]);
    return "U+" + digits;
}

Cp437Text utf8ToCp437(std::string_view utf8) {
    Cp437Text result;
    for (char32_t ch : decodeUtf8(utf8)) {
        const std::uint8_t byte = byteOfGlyph(ch);
        // This also catches the 0 that byteOfGlyph returns for a character without a byte.
        if (byte < 0x20 || byte == 0x7F) {
            result.refused = ch;
            // The part already converted is dropped, so a refusal never comes with half a text.
            result.text.clear();
            return result;
        }
        result.text.push_back(static_cast<char>(byte));
    }
    return result;
}

std::string cp437BytesToUtf8(std::string_view cp437Text) {
    std::string out;
    out.reserve(cp437Text.size());
    for (char c : cp437Text) {
        const auto byte = static_cast<std::uint8_t>(c);
        appendUtf8(out, byte == 0 ? char32_t{0} : cp437ToUnicode(byte));
    }
    return out;
}

std::optional<std::string> utf8ToCp437Bytes(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t ch : text) {
        if (ch == 0) {
            out.push_back('\0');
            continue;
        }
        const std::uint8_t byte = byteOfGlyph(ch);
        if (byte == 0) return std::nullopt;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

std::string exactSingleText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc{}) return "0";
    return std::string(buffer, end);
}

std::optional<float> parseExactSingle(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", hence the test for a finite value; comparing the end
    // refuses trailing text such as "7.5x".
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace svnx
