// "Change Password": the old password first (when one is set), then the new one, written
// into the program file as a bcrypt hash. An empty new password turns the check off.
#include <string.h>

#include <array>

#include "classfile/password.h"
#include "logic/classfile/password_field.h"
#include "services/file_services.h"
#include "toolkit/toolkit.h"
#include "toolkit/type_ahead.h"

namespace svnx {
namespace {

// Takes the teacher through a password change: the old one is confirmed if one is set, the new one
// is read, and its hash goes into the program file. Typed passwords are held in Secret objects,
// which wipe themselves on every way out. Both old and new are turned to upper case before they
// are compared or hashed, so the two steps must stay alike. savePasswordField does the writing and
// updates the copy in memory.
constexpr std::array<std::string_view, 5> HELP_LINES{
    "A password can  be from 6 to 20  characters long. Any visible character",
    "may be used; lower  case letters  are automatically  converted to upper",
    "case.  The best type  of password is two unrelated words separated by a",
    "non-alphanumeric  symbol, for  example: PICKLE%ANVILS.  To disable  the",
    "password feature, press Enter when prompted for a new password.",
};
constexpr int QUESTION_ROW = 10;
constexpr int FIELD_ROW = 12;
constexpr int FIELD_COL = 6;
constexpr std::string_view OLD_PROMPT = "First, enter the old password:";
constexpr std::string_view RETRY_PROMPT = "Press Enter to try again, or Esc to exit:";
constexpr std::string_view NEW_PROMPT =
    "Enter your new password (edit with Esc and \x1B Backspace):";

// A text that is wiped when it goes.
struct Secret {
    std::string text;
    Secret() = default;
    // Copying is forbidden so that a password is not duplicated by accident into a second Secret.
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    ~Secret() { wipe(); }
    void wipe() {
        // Has to come before clear(), which sets the size to 0 and would leave nothing to
        // overwrite. explicit_bzero is used because a plain memset just before the end of an
        // object's life may be optimised away.
        explicit_bzero(text.data(), text.size());
        text.clear();
    }
    void upperCase() {
        // Only a to z change; digits, symbols and other characters stay, so "pickle%anvils"
        // becomes "PICKLE%ANVILS".
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
};

void drawScreen(ProgramContext& ctx) {
    drawScreenHeading(ctx, {"Change Password", Role::LightRed, false, 3,
                            std::vector<std::string_view>(HELP_LINES.begin(), HELP_LINES.end())});
}

void showQuestion(ProgramContext& ctx, std::string_view text) {
    clearWindow(ctx, QUESTION_ROW, 2, QUESTION_ROW, 79, 0, Role::Blue);
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, QUESTION_ROW, 3);
    printBullet(ctx);
    print(ctx, text);
}

void clearField(ProgramContext& ctx) {
    clearWindow(ctx, FIELD_ROW, 2, FIELD_ROW, 79, 0, Role::Blue);
}

// The old password, until it is right. False when the teacher gave up.
bool confirmOldPassword(ProgramContext& ctx) {
    for (;;) {
        showQuestion(ctx, OLD_PROMPT);
        setColour(ctx, Role::BrightWhite, Role::Blue);
        // Declared inside the loop, so each wrong attempt is wiped before the next one is read.
        Secret typed;
        if (readPassword(ctx, typed.text, FIELD_ROW, FIELD_COL) == ascii::Esc) return false;
        typed.upperCase();
        if (passwordMatches(typed.text, ctx.storedPasswordField)) return true;
        beep(ctx, false);
        clearField(ctx);
        showQuestion(ctx, RETRY_PROMPT);
        // Waits for a clear answer: Enter asks again, Esc gives up, and other keys are ignored.
        for (;;) {
            const Key key = readKey(ctx, false);
            if (key.ascii == ascii::Esc) return false;
            if (key.ascii == ascii::Enter) break;
        }
    }
}

// The new password; false when the teacher cancelled.
bool askNewPassword(ProgramContext& ctx, Secret& result) {
    showQuestion(ctx, NEW_PROMPT);
    const std::uint8_t attr = colourAttr(ctx, Role::BrightWhite, Role::Blue);
    for (;;) {
        Secret typed;
        locate(ctx, FIELD_ROW, FIELD_COL);
        const FieldResult field =
            editField(ctx, static_cast<int>(PASSWORD_MAX_LENGTH), attr, typed.text);
        showCursor(ctx, false);
        // Drops trailing blanks: in "AB  " the last other character is at 1, so the length becomes
        // 2. A field of blanks alone becomes empty, which counts as no password.
        const std::size_t end = typed.text.find_last_not_of(' ');
        typed.text.resize(end == std::string::npos ? 0 : end + 1);
        if (field.endKey.ascii == ascii::Esc) {
            // Esc has two stages: with text in the field it only empties it, and on an empty field
            // it cancels.
            if (typed.text.empty()) return false;
            continue;  // starts again with an empty field
        }
        result.text.swap(typed.text);
        result.upperCase();
        return true;
    }
}

}  // namespace

void changePassword(ProgramContext& ctx) {
    drawScreen(ctx);
    flushKeys(ctx);
    TypeAheadScope keys(ctx);
    if (passwordSet(ctx) && !confirmOldPassword(ctx)) return;
    Secret chosen;
    if (!askNewPassword(ctx, chosen)) return;
    // The same password again changes nothing.
    const bool unchanged = chosen.text.empty()
                               ? !passwordSet(ctx)
                               : passwordMatches(chosen.text, ctx.storedPasswordField);
    if (unchanged) return;
    // An empty choice stores the filler in place of a hash. An empty field at this point can only
    // mean that hashing failed, which is reported below.
    const std::string field =
        chosen.text.empty() ? std::string(PASSWORD_FILLER) : hashPassword(chosen.text);
    // The plain text is not needed once the hash exists, so it goes before the error box or the
    // file work can keep the screen waiting.
    chosen.wipe();
    // savePasswordField returns at once when lastKey is Esc, so an Esc left over from earlier
    // would silently drop the new password.
    setLastKey(ctx, 0);
    if (field.empty()) {
        errorBox(ctx, {"Cannot write new password."});
        return;
    }
    savePasswordField(ctx, field);
}

void savePasswordField(ProgramContext& ctx, const std::string& field) {
    if (ctx.toolkit.lastKey == ascii::Esc) return;
    ProgramFile& file = *ctx.platform.programFile;
    if (file.readOnly()) {
        if (ctx.settings.networkMode)
            errorBox(ctx, {"Password change/installation has been disabled",
                           "by the network supervisor."});
        else
            errorBox(ctx, {"Password change/installation has been disabled"});
        setLastKey(ctx, ascii::Esc);
        return;
    }
    BoxOnScreen box = informationBox(ctx, {"Saving new password..."});
    const bool saved = retryFileWork(ctx, [&] {
        if (file.replaceTail(field) == ProgramFileResult::Ok) return FileAttempt::done();
        return FileAttempt::failed("Cannot write new password.");
    });
    // The copy in memory follows only after the program file was written; after a failed save the
    // old password still holds in both places.
    if (saved) ctx.storedPasswordField = field;
}

}  // namespace svnx
