// Hashing and checking passwords through libxcrypt. Every buffer that held the password or
// its hashing state is wiped before it is given back.
#include <crypt.h>
#include <string.h>

#include <memory>

#include "classfile/password.h"
#include "logic/classfile/password_field.h"

namespace svnx {
namespace {

// The destructor runs on every way out of a function, early returns included, so the hashing state
// cannot outlive its use. explicit_bzero is needed because an ordinary memset just before the
// memory is freed may be optimised away.
struct WipedCryptData {
    crypt_data data{};
    ~WipedCryptData() { explicit_bzero(&data, sizeof data); }
};

// A copy of the password that is wiped when it goes.
struct WipedText {
    explicit WipedText(std::string_view text) : value(text) {}
    ~WipedText() { explicit_bzero(value.data(), value.size()); }
    WipedText(const WipedText&) = delete;
    WipedText& operator=(const WipedText&) = delete;
    std::string value;
};

// Compares without stopping at the first difference.
bool sameBytes(std::string_view a, std::string_view b) {
    // Only the length is given away early; the contents are compared in full.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // An XOR is zero only for equal bytes, and the OR keeps every bit once set: 'a' against 'c'
    // gives 2, which later equal bytes cannot clear.
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

// Returns an empty string on failure, so callers must test for that before storing the result.
std::string hashPassword(std::string_view password) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // With a null source and a count of 0, libxcrypt draws the random salt from the system itself.
    if (crypt_gensalt_rn("$2b$", BCRYPT_COST, nullptr, 0, setting, sizeof setting) == nullptr)
        return {};
    const WipedText phrase(password);
    // crypt_data is tens of kilobytes, hence the heap. It starts zeroed, as libxcrypt requires
    // before first use.
    auto work = std::make_unique<WipedCryptData>();
    const char* hash = crypt_rn(phrase.value.c_str(), setting, &work->data, sizeof work->data);
    if (hash == nullptr || hash[0] == '*') return {};
    std::string field(hash);
    // passwordMatches chooses its method by this same classification, so a hash it would not
    // recognise counts as a failure.
    if (classifyPasswordField(field) != PasswordFieldKind::Hash) return {};
    return field;
}

bool passwordMatches(std::string_view password, std::string_view field) {
    switch (classifyPasswordField(field)) {
        case PasswordFieldKind::Hash: {
            const WipedText phrase(password);
            // The stored hash serves as the setting, because it begins with the method, cost and
            // salt it was made with. The copy supplies the terminating null that crypt_rn needs.
            const std::string setting(field);
            auto work = std::make_unique<WipedCryptData>();
            const char* hash =
                crypt_rn(phrase.value.c_str(), setting.c_str(), &work->data, sizeof work->data);
            return hash != nullptr && sameBytes(hash, field);
        }
        case PasswordFieldKind::DigitGroups: {
            // This form is decoded back to text and compared directly; a field that cannot be
            // decoded matches no password.
            std::optional<std::string> stored = decodeDigitGroups(field);
            const bool same = stored && sameBytes(*stored, password);
            if (stored) explicit_bzero(stored->data(), stored->size());
            return same;
        }
        case PasswordFieldKind::None:
            break;
    }
    return false;
}

bool passwordSet(const ProgramContext& ctx) {
    return classifyPasswordField(ctx.storedPasswordField) != PasswordFieldKind::None;
}

}  // namespace svnx
