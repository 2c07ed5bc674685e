// The yes/no prompt, the masked password field and the text field editor.
#include <algorithm>
#include <cctype>

#include "logic/text/line_edit.h"
#include "logic/text/text_helpers.h"
#include "toolkit/line_keys.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_access.h"

namespace svnx {
namespace {

constexpr std::uint8_t UNFILLED = 0xF9;  // "∙" marks unfilled positions of a field
// It is also the width of the strip that readPassword blanks and redraws.
constexpr int PASSWORD_MAX = 20;

}  // namespace

// Shows the choice at the print position. `yes` is both the choice marked at the start and the
// answer, flipped in place while the loop runs. The ending key is returned and also stored in
// lastKey, so a caller can tell a confirmed answer from an Esc.
std::uint8_t askYesNo(UiContext& ctx, bool& yes, Role background, Role highlight) {
    const int row = toolkitState(ctx).printRow;
    const int col = toolkitState(ctx).printCol;
    const std::uint8_t normal = colourAttr(ctx, Role::BrightWhite, background);
    const std::uint8_t chosen = colourAttr(ctx, Role::BrightWhite, highlight);
    const bool start = yes;
    putText(ctx, row, col, "  yes  no ", normal);
    auto draw = [&] {
        // Both texts are 10 characters wide, so either one fully covers the other. The capitals
        // begin at offset 2 for YES and offset 7 for NO, which is where the highlighted word is
        // laid over them.
        putText(ctx, row, col, yes ? " [YES] no " : "  yes [NO]", normal);
        if (yes)
            putText(ctx, row, col + 2, "YES", chosen);
        else
            putText(ctx, row, col + 7, "NO", chosen);
    };
    std::uint8_t ending = ascii::Enter;
    for (;;) {
        draw();
        const Key key = readKey(ctx, true);
        if (key.ascii == 'Y' || key.ascii == 'N') {
            yes = key.ascii == 'Y';
            // The loop is left before its next draw, so the new choice has to be drawn here to be
            // seen.
            draw();
            break;
        }
        if (key.ascii == ascii::Enter) break;
        if (key.ascii == ascii::Esc) {
            // Left and Right may have flipped `yes` by now; Esc undoes that.
            yes = start;
            draw();
            ending = ascii::Esc;
            break;
        }
        if (key.ascii == 0 && (key.scan == scan::Left || key.scan == scan::Right)) {
            yes = !yes;
            continue;
        }
        beep(ctx, false);
    }
    toolkitState(ctx).lastKey = ending;
    click(ctx);
    return ending;
}

// `text` is emptied at the start and filled when the prompt ends. Esc hands over whatever was
// typed so far as well, so the caller must go by the returned key and not by whether `text` is
// empty.
std::uint8_t readPassword(UiContext& ctx, std::string& text, int row, int col) {
    const std::uint8_t attr = toolkitState(ctx).textAttr;
    // The typed password is handed over by swapping, so that it is kept in one place only.
    const LineEditRules rules{PASSWORD_MAX, LineEditing::Append,
                              [](unsigned char c) { return c >= 33 && c <= 126; }};
    LineEditState typed = startLineEdit(rules);
    putText(ctx, row, col, std::string(PASSWORD_MAX, ' '), attr);
    text.clear();
    showCursor(ctx, true);
    // Keys typed before the prompt appeared are never taken for the password.
    flushKeys(ctx);
    // Padding the stars to the full width wipes the star of a character just deleted.
    for (;;) {
        // Each typed character shows as "*".
        putText(ctx, row, col, padRight(std::string(typed.field.size(), '*'), PASSWORD_MAX), attr);
        locate(ctx, row, col + static_cast<int>(typed.field.size()));
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Enter && !typed.field.empty()) {
            text.swap(typed.field);
            showCursor(ctx, false);
            toolkitState(ctx).lastKey = ascii::Enter;
            return ascii::Enter;
        }
        if (key.ascii == ascii::Esc) {
            // Only the password change screen can be left with Esc.
            if (row != 12) continue;
            text.swap(typed.field);
            showCursor(ctx, false);
            toolkitState(ctx).lastKey = ascii::Esc;
            return ascii::Esc;
        }
        // Enter gets this far when the field is empty. It is tested first, so it beeps without
        // being passed to the line editor.
        if (key.ascii == ascii::Enter ||
            applyLineKey(typed, rules, lineInputOf(key)) == LineEditOutcome::Refused)
            beep(ctx, false);
    }
}

// Edits `text` in place at the print position. The edited text is handed back whichever key ended
// the field, Esc included, so a caller that wants Esc to cancel must check endKey and drop the
// text itself.
FieldResult editField(UiContext& ctx, int width, std::uint8_t attr, std::string& text) {
    const int row = toolkitState(ctx).printRow;
    const int col = toolkitState(ctx).printCol;
    const LineEditRules rules{width, LineEditing::InPlace};
    LineEditState field = startLineEdit(rules, text);
    // Read before the loop, which turns the cursor on.
    const bool wasVisible = ctx.console().screen().cursorVisible;

    FieldResult result;
    for (;;) {
        putText(ctx, row, col, lineEditShown(field, rules, static_cast<char>(UNFILLED)), attr);
        locate(ctx, row, col + lineEditCursor(field, rules));
        showCursor(ctx, true, field.insert ? CursorShape::Block : CursorShape::Underline);
        const Key key = readKey(ctx, false);
        const std::uint8_t a = key.ascii;
        // For an ordinary character the scan code counts as 0, so that it can't be mistaken for
        // one of the ending keys below.
        const std::uint8_t s = key.extended() ? key.scan : 0;
        if (a == ascii::Enter || a == ascii::Esc || a == ascii::Tab || s == scan::Up ||
            s == scan::Down || s == scan::PgUp || s == scan::PgDn || s == scan::ShiftTab ||
            s == scan::CtrlPgUp || s == scan::CtrlPgDn) {
            result.endKey = key;
            break;
        }
        if (applyLineKey(field, rules, lineInputOf(key)) == LineEditOutcome::Refused)
            beep(ctx, false);
    }
    text = lineEditText(field, rules);
    result.length = static_cast<int>(text.size());
    // Leave the field as typed, without the unfilled marks.
    putText(ctx, row, col, field.field, attr);
    showCursor(ctx, wasVisible);
    return result;
}

}  // namespace svnx
