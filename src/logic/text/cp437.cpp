/*
 * Turns code page 437 bytes into UTF-8 by mapping each to its code point and appending that code
 * point's one to four bytes.
 */
#include "logic/text/cp437.h"

namespace svnx {

void appendUtf8(std::string& out, char32_t ch) {
    const auto put = [&out](unsigned v) { out.push_back(static_cast<char>(v)); };
    if (ch < 0x80) {
        put(ch);
    } else if (ch < 0x800) {
        // U+00E9 gives C3 A9.
        put(0xC0 | (ch >> 6));
        put(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        put(0xE0 | (ch >> 12));
        put(0x80 | ((ch >> 6) & 0x3F));
        put(0x80 | (ch & 0x3F));
    } else {
        put(0xF0 | (ch >> 18));
        put(0x80 | ((ch >> 12) & 0x3F));
        put(0x80 | ((ch >> 6) & 0x3F));
        put(0x80 | (ch & 0x3F));
    }
}

std::string cp437ToUtf8(std::string_view cp437Text) {
    std::string out;
    out.reserve(cp437Text.size() * 2);
    // The cast keeps bytes from 0x80 up from becoming negative where char is signed.
    for (char c : cp437Text) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

}  // namespace svnx
