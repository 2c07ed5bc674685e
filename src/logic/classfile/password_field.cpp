/*
 * Recognises what a password field holds and converts between a plain password and its digit
 * groups. Classification tries the bcrypt form first, then a full digit-group decode, so a field
 * counts as groups only if it decodes to at least one character. Encoding and decoding share one
 * position-dependent key and rely on XOR undoing itself, so they must change together.
 */
#include "logic/classfile/password_field.h"

#include <algorithm>

namespace svnx {
namespace {

// Starting value of the digit groups' scrambling; character i is stored as
// (code + 1) XOR (K0 + 2i).
constexpr int K0 = 0x4B;

// Called with the character's position counted from 1, so the keys run from 0x4D to 0x73.
int groupKey(std::size_t i) {
    return K0 + 2 * static_cast<int>(i);
}

bool isBcryptCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '/';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHash(std::string_view field) {
    if (field.size() != PASSWORD_FIELD_SIZE) return false;
    const std::string_view prefix = field.substr(0, 4);
    if (prefix != "$2b$" && prefix != "$2a$" && prefix != "$2y$") return false;
    if (!isDigit(field[4]) || !isDigit(field[5]) || field[6] != '$') return false;
    const unsigned long cost = static_cast<unsigned long>((field[4] - '0') * 10 + (field[5] - '0'));
    if (cost != BCRYPT_COST) return false;
    return std::all_of(field.begin() + 7, field.end(), isBcryptCharacter);
}

}  // namespace

std::optional<std::string> decodeDigitGroups(std::string_view field) {
    if (field.size() != PASSWORD_FIELD_SIZE) return std::nullopt;
    std::string password;
    std::size_t i = 0;
    for (; i < PASSWORD_MAX_LENGTH; ++i) {
        const std::string_view group = field.substr(3 * i, 3);
        // Either filler triple ends the groups, but a stop at "+++" fails the comparison below,
        // because the filler starts with "^^^".
        if (group == "^^^" || group == "+++") break;
        if (!std::all_of(group.begin(), group.end(), isDigit)) return std::nullopt;
        const int g = (group[0] - '0') * 100 + (group[1] - '0') * 10 + (group[2] - '0');
        const int code = (g ^ groupKey(i + 1)) - 1;
        if (code < 32 || code > 126) return std::nullopt;
        password.push_back(static_cast<char>(code));
    }
    // What follows the groups is the start of the filler, exactly.
    if (field.substr(3 * i) != PASSWORD_FILLER.substr(0, PASSWORD_FIELD_SIZE - 3 * i))
        return std::nullopt;
    return password;
}

std::string encodeDigitGroups(std::string_view password) {
    std::string field;
    const std::size_t n = std::min(password.size(), PASSWORD_MAX_LENGTH);
    for (std::size_t i = 0; i < n; ++i) {
        // 'A' (65) in first place gives 66 XOR 77 = 15, stored as "015". Even byte 255 stays below
        // 1000, so three digits are enough.
        const int g = (static_cast<unsigned char>(password[i]) + 1) ^ groupKey(i + 1);
        field += static_cast<char>('0' + g / 100);
        field += static_cast<char>('0' + g / 10 % 10);
        field += static_cast<char>('0' + g % 10);
    }
    field += PASSWORD_FILLER.substr(0, PASSWORD_FIELD_SIZE - 3 * n);
    return field;
}

PasswordFieldKind classifyPasswordField(std::string_view field) {
    if (isHash(field)) return PasswordFieldKind::Hash;
    const std::optional<std::string> groups = decodeDigitGroups(field);
    // The plain filler decodes to an empty password, which counts as none.
    if (groups && !groups->empty()) return PasswordFieldKind::DigitGroups;
    return PasswordFieldKind::None;
}

}  // namespace svnx
