/*
 * Applies one key at a time to a text field and reports what came of it. startLineEdit sets up the
 * state, applyLineKey sends each key to the append or the in-place handler, and the remaining
 * functions read the state for storing or drawing. The same rules must be passed throughout,
 * because an in-place field is kept at exactly rules.width characters and the handlers index it on
 * that basis. Its trailing blanks count as unused places, not as text.
 */
#include "logic/text/line_edit.h"

#include <algorithm>

namespace svnx {
namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// The length of an in-place field's text: up to its last non-blank character.
int typedLength(const std::string& field) {
    const auto last = field.find_last_not_of(' ');
    return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

// Only a blank separates words, so punctuation belongs to the word it touches.
bool isWordChar(char c) {
    return c != ' ';
}

LineEditOutcome applyAppend(LineEditState& s, const LineEditRules& r, LineInput in) {
    switch (in.key) {
        case LineKey::Character:
            // A full field or an unaccepted character is refused first; a leading space is ignored
            // only if the field would otherwise have taken it.
            if (!r.accepts(in.ch) || static_cast<int>(s.field.size()) >= r.width)
                return LineEditOutcome::Refused;
            if (r.ignoreLeadingSpace && s.field.empty() && in.ch == ' ')
                return LineEditOutcome::Ignored;
            s.field.push_back(static_cast<char>(in.ch));
            break;
        case LineKey::Backspace:
            if (s.field.empty()) return LineEditOutcome::Refused;
            s.field.pop_back();
            break;
        default:
            return LineEditOutcome::Refused;
    }
    // Typing and deleting happen only at the end, so the cursor follows the new length.
    s.pos = static_cast<int>(s.field.size());
    return LineEditOutcome::Changed;
}

void deleteAt(LineEditState& s, const LineEditRules& r, int i) {
    // The cursor may stand at width, just past the last place. Erasing nothing there and then
    // adding a blank would make the field one character too long.
    if (i >= r.width) return;
    s.field.erase(at(i), 1);
    s.field.push_back(' ');
}

LineEditOutcome applyInPlace(LineEditState& s, const LineEditRules& r, LineInput in) {
    const int before = s.pos;
    switch (in.key) {
        case LineKey::Left:
            s.pos = std::max(0, s.pos - 1);
            break;
        case LineKey::Right:
            if (s.pos < r.width - 1) ++s.pos;
            break;
        case LineKey::Home:
            s.pos = 0;
            break;
        case LineKey::End:
            // In a full field the cursor lands on the last character rather than past it.
            s.pos = std::min(r.width - 1, typedLength(s.field));
            break;
        // Blanks to the left are skipped first, then the word before them: in "AB CD", position 3
        // goes to 2 and then to 0.
        case LineKey::WordLeft:
            while (s.pos > 0 && !isWordChar(s.field[at(s.pos - 1)])) --s.pos;
            while (s.pos > 0 && isWordChar(s.field[at(s.pos - 1)])) --s.pos;
            break;
        // The rest of the current word is passed, then the blanks after it. The limit is the end
        // of the text, so the cursor does not run through the trailing blanks.
        case LineKey::WordRight: {
            const int end = typedLength(s.field);
            while (s.pos < end && isWordChar(s.field[at(s.pos)])) ++s.pos;
            while (s.pos < end && !isWordChar(s.field[at(s.pos)])) ++s.pos;
            break;
        }
        case LineKey::ToggleInsert:
            s.insert = !s.insert;
            // The position is unchanged here, so the comparison at the end would wrongly report
            // Ignored.
            return LineEditOutcome::Moved;
        case LineKey::Backspace:
            if (s.pos == 0) return LineEditOutcome::Ignored;
            // The cursor steps back before the deletion, so from position width the last character
            // is the one removed.
            deleteAt(s, r, --s.pos);
            return LineEditOutcome::Changed;
        case LineKey::Delete:
            deleteAt(s, r, s.pos);
            return LineEditOutcome::Changed;
        case LineKey::ClearToEnd:
            if (s.pos < r.width) std::fill(s.field.begin() + s.pos, s.field.end(), ' ');
            return LineEditOutcome::Changed;
        case LineKey::Character:
            // No place left: past the end, or nothing to push out in insert mode.
            if (!r.accepts(in.ch) || s.pos >= r.width || (s.insert && s.field.back() != ' '))
                return LineEditOutcome::Refused;
            if (s.insert) {
                s.field.insert(at(s.pos), 1, static_cast<char>(in.ch));
                // The character dropped is the blank checked for above, so the width holds and no
                // text is lost.
                s.field.pop_back();
            } else {
                s.field[at(s.pos)] = static_cast<char>(in.ch);
            }
            ++s.pos;
            return LineEditOutcome::Changed;
        case LineKey::Other:
            return LineEditOutcome::Refused;
    }
    return s.pos == before ? LineEditOutcome::Ignored : LineEditOutcome::Moved;
}

}  // namespace

bool anyCharacter(unsigned char c) {
    return c >= 32 && c != 127;
}

LineEditState startLineEdit(const LineEditRules& rules, std::string_view initial) {
    LineEditState s;
    s.field = std::string(initial.substr(0, at(std::max(rules.width, 0))));
    if (rules.editing == LineEditing::InPlace) {
        s.field.resize(at(rules.width), ' ');
        s.pos = 0;
    } else {
        // An append field continues after the initial text, while an in-place field starts on its
        // first character.
        s.pos = static_cast<int>(s.field.size());
    }
    return s;
}

LineEditOutcome applyLineKey(LineEditState& state, const LineEditRules& rules, LineInput input) {
    return rules.editing == LineEditing::InPlace ? applyInPlace(state, rules, input)
                                                 : applyAppend(state, rules, input);
}

std::string lineEditText(const LineEditState& state, const LineEditRules& rules) {
    if (rules.editing == LineEditing::Append) return state.field;
    return state.field.substr(0, at(typedLength(state.field)));
}

std::string lineEditShown(const LineEditState& state, const LineEditRules& rules, char fill) {
    std::string shown = state.field.substr(0, at(rules.width));
    const int filledTo = rules.editing == LineEditing::InPlace ? typedLength(state.field)
                                                               : static_cast<int>(shown.size());
    shown.resize(at(rules.width), ' ');
    // Only places after the text take the fill; blanks between words stay blank. "A B" in width 5
    // with '_' is drawn as "A B__".
    for (int i = filledTo; i < rules.width; ++i) shown[at(i)] = fill;
    return shown;
}

int lineEditCursor(const LineEditState& state, const LineEditRules& rules) {
    // After the last place is typed the position equals the width, so it is drawn one column back.
    return std::min(state.pos, rules.width - 1);
}

}  // namespace svnx
