/*
 * Checks how the 60-character password field of a class file is recognised, written and read back.
 * classifyPasswordField tells a bcrypt hash from the digit groups and from a field that sets no
 * password. encodeDigitGroups writes three digits for each character and pads with the filler, and
 * decodeDigitGroups reverses this.
 */
#include "logic/classfile/password_field.h"

#include <gtest/gtest.h>

namespace svnx {
namespace {

std::string filler(std::size_t n) {
    return std::string(PASSWORD_FILLER.substr(0, n));
}

TEST(PasswordField, KindsOfField) {
    // Seven characters of prefix and these 53 make the 60 of a full field.
    const std::string hashBody(53, 'a');
    struct Case {
        const char* name;
        std::string field;
        PasswordFieldKind kind;
    };
    // The control character case uses the key from the digit group example: 77 ^ 77 is 0, and
    // taking off the 1 that encoding adds leaves nothing printable.
    const Case cases[] = {
        {"the filler", filler(60), PasswordFieldKind::None},
        {"a bcrypt hash", "$2b$10$" + hashBody, PasswordFieldKind::Hash},
        {"an older bcrypt prefix", "$2y$10$" + hashBody, PasswordFieldKind::Hash},
        // Only the cost the program writes: checking a higher one takes far longer (cost 31,
        // days), so a field with another cost is damaged and sets no password.
        {"the highest cost", "$2b$31$" + hashBody, PasswordFieldKind::None},
        {"a cost above the program's", "$2b$11$" + hashBody, PasswordFieldKind::None},
        {"a cost below the program's", "$2b$04$" + hashBody, PasswordFieldKind::None},
        {"a cost bcrypt does not know", "$2b$99$" + hashBody, PasswordFieldKind::None},
        {"hash with a character bcrypt never writes", "$2b$10$" + hashBody.substr(1) + "!",
         PasswordFieldKind::None},
        {"hash one character short", "$2b$10$" + hashBody.substr(1) + " ", PasswordFieldKind::None},
        {"unknown hash kind", "$2x$10$" + hashBody, PasswordFieldKind::None},
        // 'A' is 65: (65 + 1) XOR (K0 + 2) with K0 = 0x4B is 66 ^ 77 = 15.
        {"one digit group", "015" + filler(57), PasswordFieldKind::DigitGroups},
        {"blanks", std::string(60, ' '), PasswordFieldKind::None},
        {"program bytes", std::string(60, '\0'), PasswordFieldKind::None},
        {"digits followed by junk", "015" + std::string(57, 'x'), PasswordFieldKind::None},
        {"group that is not digits", "0a5" + filler(57), PasswordFieldKind::None},
        {"group of a control character", "077" + filler(57), PasswordFieldKind::None},
        {"too short", filler(59), PasswordFieldKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classifyPasswordField(c.field), c.kind);
    }
}

TEST(PasswordField, DigitGroupsRoundTrip) {
    EXPECT_EQ(encodeDigitGroups("A"), "015" + filler(57));
    EXPECT_EQ(encodeDigitGroups(""), filler(60));
    for (const std::string password :
         std::initializer_list<const char*>{"A", "PICKLE%ANVILS", "~!@#$%^&*()_+{}|:<>?", "X Y"}) {
        SCOPED_TRACE(password);
        const std::string field = encodeDigitGroups(password);
        ASSERT_EQ(field.size(), PASSWORD_FIELD_SIZE);
        // Thirteen characters take 39 digits and leave 21 of filler, cut from the start of the
        // filler text and not from the matching position.
        EXPECT_EQ(field.substr(3 * password.size()), filler(60 - 3 * password.size()));
        EXPECT_EQ(decodeDigitGroups(field), password);
    }
    // Twenty characters fill the field with digits and leave no filler.
    const std::string twenty = encodeDigitGroups("ABCDEFGHIJKLMNOPQRST");
    // Without filler, decoding has to stop at the end of the field.
    EXPECT_EQ(twenty.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(decodeDigitGroups(twenty), "ABCDEFGHIJKLMNOPQRST");
}

}  // namespace
}  // namespace svnx
