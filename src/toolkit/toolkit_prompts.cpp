// The yes/no prompt, the masked password field and the text field editor.
#include <algorithm>
#include <cctype>

#include "toolkit/toolkit.h"
#include "toolkit/toolkit_access.h"

namespace svnx {
namespace {

constexpr std::uint8_t UNFILLED = 0xF9;  // "∙" marks unfilled positions of a field
constexpr int PASSWORD_MAX = 20;

bool isWordChar(char c) {
    return c != ' ';
}

}  // namespace

std::uint8_t askYesNo(UiContext& ctx, bool& yes, Role background, Role highlight) {
    const int row = toolkitState(ctx).printRow;
    const int col = toolkitState(ctx).printCol;
    const std::uint8_t normal = colourAttr(ctx, Role::BrightWhite, background);
    const std::uint8_t chosen = colourAttr(ctx, Role::BrightWhite, highlight);
    const bool start = yes;
    putText(ctx, row, col, "  yes  no ", normal);
    auto draw = [&] {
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
            draw();
            break;
        }
        if (key.ascii == ascii::Enter) break;
        if (key.ascii == ascii::Esc) {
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

std::uint8_t readPassword(UiContext& ctx, std::string& text, int row, int col) {
    const std::uint8_t attr = toolkitState(ctx).textAttr;
    putText(ctx, row, col, std::string(PASSWORD_MAX, ' '), attr);
    text.clear();
    showCursor(ctx, true);
    // Keys typed before the prompt appeared are never taken for the password.
    flushKeys(ctx);
    for (;;) {
        locate(ctx, row, col + static_cast<int>(text.size()));
        const Key key = readKey(ctx, false);
        if (key.ascii >= 33 && key.ascii <= 126) {
            if (static_cast<int>(text.size()) < PASSWORD_MAX) {
                text.push_back(static_cast<char>(key.ascii));
                putText(ctx, row, col + static_cast<int>(text.size()) - 1, "*", attr);
            } else {
                beep(ctx, false);
            }
        } else if (key.ascii == ascii::Backspace && !text.empty()) {
            text.pop_back();
            putText(ctx, row, col + static_cast<int>(text.size()), " ", attr);
        } else if (key.ascii == ascii::Enter && !text.empty()) {
            showCursor(ctx, false);
            toolkitState(ctx).lastKey = ascii::Enter;
            return ascii::Enter;
        } else if (key.ascii == ascii::Esc && row == 12) {
            showCursor(ctx, false);
            toolkitState(ctx).lastKey = ascii::Esc;
            return ascii::Esc;
        } else if (key.ascii == ascii::Esc) {
            // Only the password change screen can be left with Esc.
        } else {
            beep(ctx, false);
        }
    }
}

FieldResult editField(UiContext& ctx, int width, std::uint8_t attr, std::string& text) {
    const int row = toolkitState(ctx).printRow;
    const int col = toolkitState(ctx).printCol;
    std::string field = text.substr(0, static_cast<std::size_t>(width));
    field.resize(static_cast<std::size_t>(width), ' ');
    // Length typed: the text up to its last non-blank character.
    auto typedLength = [&] {
        const auto last = field.find_last_not_of(' ');
        return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
    };
    int pos = 0;
    bool insert = false;
    const bool wasVisible = ctx.console().screen().cursorVisible;

    auto draw = [&] {
        std::string shown = field;
        for (int i = typedLength(); i < width; ++i)
            shown[static_cast<std::size_t>(i)] = static_cast<char>(UNFILLED);
        putText(ctx, row, col, shown, attr);
        locate(ctx, row, col + std::min(pos, width - 1));
        showCursor(ctx, true, insert ? CursorShape::Block : CursorShape::Underline);
    };
    auto wordLeft = [&] {
        while (pos > 0 && !isWordChar(field[static_cast<std::size_t>(pos - 1)])) --pos;
        while (pos > 0 && isWordChar(field[static_cast<std::size_t>(pos - 1)])) --pos;
    };
    auto wordRight = [&] {
        const int end = typedLength();
        while (pos < end && isWordChar(field[static_cast<std::size_t>(pos)])) ++pos;
        while (pos < end && !isWordChar(field[static_cast<std::size_t>(pos)])) ++pos;
    };
    // pos is width after a character was typed into the last place: the field is full there.
    auto deleteAt = [&](int at) {
        if (at >= width) return;
        field.erase(static_cast<std::size_t>(at), 1);
        field.push_back(' ');
    };

    FieldResult result;
    for (;;) {
        draw();
        const Key key = readKey(ctx, false);
        const std::uint8_t a = key.ascii;
        const std::uint8_t s = key.extended() ? key.scan : 0;
        if (a == ascii::Enter || a == ascii::Esc || a == ascii::Tab || s == scan::Up ||
            s == scan::Down || s == scan::PgUp || s == scan::PgDn || s == scan::ShiftTab ||
            s == scan::CtrlPgUp || s == scan::CtrlPgDn) {
            result.endKey = key;
            break;
        }
        // Ctrl+S moves left in WordStar, but the key reader keeps it for the sound toggle.
        if (s == scan::Left) {
            pos = std::max(0, pos - 1);
        } else if (s == scan::Right || a == 4) {  // Ctrl+D
            if (pos < width - 1) ++pos;
        } else if (s == scan::Home) {
            pos = 0;
        } else if (s == scan::End) {
            pos = std::min(width - 1, typedLength());
        } else if (s == scan::CtrlLeft || a == 1) {  // Ctrl+A
            wordLeft();
        } else if (s == scan::CtrlRight || a == 6) {  // Ctrl+F
            wordRight();
        } else if (a == ascii::Backspace) {
            if (pos > 0) deleteAt(--pos);
        } else if (s == scan::Del || a == 7) {  // Ctrl+G
            deleteAt(pos);
        } else if (s == scan::Ins || a == 22) {  // Ctrl+V
            insert = !insert;
        } else if (s == scan::CtrlEnd || a == 25) {  // Ctrl+Y
            std::fill(field.begin() + pos, field.end(), ' ');
        } else if (a >= 32 && a != 127) {
            // No place left: past the end, or nothing to push out in insert mode.
            if (pos >= width || (insert && field.back() != ' ')) {
                beep(ctx, false);
                continue;
            }
            if (insert) {
                field.insert(static_cast<std::size_t>(pos), 1, static_cast<char>(a));
                field.pop_back();
            } else {
                field[static_cast<std::size_t>(pos)] = static_cast<char>(a);
            }
            ++pos;
        } else {
            beep(ctx, false);
        }
    }
    result.length = typedLength();
    text = field.substr(0, static_cast<std::size_t>(result.length));
    // Leave the field as typed, without the unfilled marks.
    putText(ctx, row, col, field, attr);
    showCursor(ctx, wasVisible);
    return result;
}

}  // namespace svnx
