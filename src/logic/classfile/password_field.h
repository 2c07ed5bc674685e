// The password field: the last 60 bytes of the program file. It holds the filler (no
// password), a bcrypt hash of the password, or the older digit-group form, in which each
// character is three decimal digits followed by the rest of the filler.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace svnx {

inline constexpr std::size_t PASSWORD_FIELD_SIZE = 60;
inline constexpr std::size_t PASSWORD_MAX_LENGTH = 20;
// "^^^+++" ten times: the field of a program file without a password.
inline constexpr std::string_view PASSWORD_FILLER =
    "^^^+++^^^+++^^^+++^^^+++^^^+++^^^+++^^^+++^^^+++^^^+++^^^+++";
static_assert(PASSWORD_FILLER.size() == PASSWORD_FIELD_SIZE);
// The cost of the bcrypt hashes the program writes, and the only one it reads: checking a
// password takes twice as long for each step of cost (at 31, days), so a field with another
// cost counts as damaged and never holds the password prompt.
inline constexpr unsigned long BCRYPT_COST = 10;

enum class PasswordFieldKind {
    None,         // the filler, or anything that is neither of the forms below
    Hash,         // a bcrypt hash ("$2b$" and its relatives) of BCRYPT_COST, exactly 60 characters
    DigitGroups,  // the older form: 1..20 groups of three digits, then the filler's start
};

PasswordFieldKind classifyPasswordField(std::string_view field);
// The password a digit-group field stands for; nothing when the field is not valid in that
// form.
std::optional<std::string> decodeDigitGroups(std::string_view field);
// The digit-group field of a password of 0..20 visible characters (0: the filler).
std::string encodeDigitGroups(std::string_view password);

}  // namespace svnx
