// The rules of a one-line text field: every field the program types into (the text fields,
// the Edit screens' cells, the password, the names and details of a class) keeps its text
// in a LineEditState and changes it only through applyLineKey. Screens map their keys to
// LineInput, draw the state, and decide for themselves which keys end the field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace svnx {

// What a key does to a field.
enum class LineKey : std::uint8_t {
    Character,  // a typed character
    Backspace,  // removes the character before the cursor
    Delete,     // removes the character under the cursor
    Left,
    Right,
    Home,
    End,
    WordLeft,
    WordRight,
    ToggleInsert,  // insert or overwrite
    ClearToEnd,    // blanks from the cursor to the end of the field
    Other,         // a key the field has no use for
};

struct LineInput {
    LineKey key = LineKey::Other;
    unsigned char ch = 0;  // the character of LineKey::Character, code page 437
};

enum class LineEditing : std::uint8_t {
    // Typing adds at the end and Backspace takes the last character away; the cursor stays
    // after the text. The cursor keys do nothing.
    Append,
    // A field of fixed width with blanks after the text: the cursor moves within it, typing
    // overwrites (or inserts), Delete and Backspace close the gap, the words can be stepped.
    InPlace,
};

using CharacterRule = std::function<bool(unsigned char)>;

// Any character but the control codes and DEL.
bool anyCharacter(unsigned char c);

struct LineEditRules {
    int width = 1;
    LineEditing editing = LineEditing::Append;
    CharacterRule accepts = anyCharacter;  // the characters the field takes
    bool ignoreLeadingSpace = false;       // a space does not start an entry (Append)
};

struct LineEditState {
    // Append: the text typed. InPlace: the whole field, `width` characters, blank after the text.
    std::string field;
    int pos = 0;  // the cursor, 0-based; InPlace: `width` once the last place is typed
    bool insert = false;
};

enum class LineEditOutcome : std::uint8_t {
    Changed,  // the text changed
    Moved,    // the cursor or the insert mode changed
    Ignored,  // nothing to do, and nothing wrong
    Refused,  // the field cannot take the key (full, a character it refuses, nothing to delete)
};

LineEditState startLineEdit(const LineEditRules& rules, std::string_view initial = {});
LineEditOutcome applyLineKey(LineEditState& state, const LineEditRules& rules, LineInput input);

// The text as typed: in place, up to its last non-blank character.
std::string lineEditText(const LineEditState& state, const LineEditRules& rules);
// The field as drawn: the text, then `fill` to the field's width.
std::string lineEditShown(const LineEditState& state, const LineEditRules& rules, char fill);
// Where the cursor is drawn, 0-based, always within the field.
int lineEditCursor(const LineEditState& state, const LineEditRules& rules);

}  // namespace svnx
