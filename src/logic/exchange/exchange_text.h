// Text at the edges of the class record: the UTF-8 of files other programs read and write, and
// the code page 437 the record holds. Also the one problem type every import reports.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace svnx {

// One reason an input is refused. Rows and columns count from 1; 0 means the whole file or
// the whole row.
struct ExchangeProblem {
    int row = 0;
    int column = 0;
    std::string message;
    bool operator==(const ExchangeProblem&) const = default;
};

// "row 4, column 2: message" (the parts that are 0 left out).
std::string problemText(const ExchangeProblem& problem);

// The offset of the first byte that does not belong to well-formed UTF-8 (overlong forms,
// surrogates and code points above U+10FFFF included), or nothing when all of it is.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

// The characters of well-formed UTF-8 text.
std::u32string decodeUtf8(std::string_view text);

// "U+00E9"
std::string codePointName(char32_t ch);

// Well-formed UTF-8 as code page 437 for a name or other typed text: each character must be
// one the program can show and a teacher can type, the blank to "~" and the characters of
// bytes 128-255. `refused` is the first character that has no such byte.
struct Cp437Text {
    std::string text;
    std::optional<char32_t> refused;
};
Cp437Text utf8ToCp437(std::string_view utf8);

// Every byte of a class file's text fields and back, without loss: byte 0 is U+0000, every
// other byte the character it shows on the screen. nothing when a character has no byte.
std::string cp437BytesToUtf8(std::string_view cp437Text);
std::optional<std::string> utf8ToCp437Bytes(std::u32string_view text);

// The shortest decimal text that reads back as exactly this single ("7.5", "-0", "1e-07").
std::string exactSingleText(float value);
// A decimal number read as the single nearest to it; nothing for text that is not one number
// or lies beyond the singles.
std::optional<float> parseExactSingle(std::string_view text);

}  // namespace svnx
