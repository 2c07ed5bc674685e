/*
 * Checks a one-line text field driven by single keys, in an append mode that only adds and removes
 * at the end and an in-place mode with a movable cursor. Each case starts a state from its rules
 * and a first text, applies the keys in order, and then reads text, cursor and display from the
 * state. The same rules must go to every call. A second test tells apart the outcomes a key can
 * have.
 */
#include "logic/text/line_edit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace svnx {
namespace {

LineInput chr(char c) {
    // The cast keeps codes from 0x80 up positive where char is signed.
    return {LineKey::Character, static_cast<unsigned char>(c)};
}
constexpr LineInput BS{LineKey::Backspace}, DEL{LineKey::Delete}, LEFT{LineKey::Left},
    RIGHT{LineKey::Right}, HOME{LineKey::Home}, END{LineKey::End}, WLEFT{LineKey::WordLeft},
    WRIGHT{LineKey::WordRight}, INS{LineKey::ToggleInsert}, CLEAR{LineKey::ClearToEnd},
    OTHER{LineKey::Other};

std::vector<LineInput> typed(std::string_view text) {
    std::vector<LineInput> keys;
    for (char c : text) keys.push_back(chr(c));
    return keys;
}

struct Case {
    const char* name;
    LineEditRules rules;
    std::string initial;
    std::vector<LineInput> keys;
    std::string text;   // lineEditText afterwards
    int cursor;         // lineEditCursor afterwards
    int refused;        // how many keys were refused
    std::string shown;  // lineEditShown with '.' as the fill
};

// The left side is a copy, so joining sequences leaves the originals unchanged. It lets a case mix
// typed text with special keys.
std::vector<LineInput> operator+(std::vector<LineInput> a, const std::vector<LineInput>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A character filter for the rules; a character it turns down counts as a refused key.
bool digitsOnly(unsigned char c) {
    return c >= '0' && c <= '9';
}

TEST(LineEdit, KeysChangeTheFieldAsEachEditingModeSays) {
    const LineEditRules append5{5, LineEditing::Append};
    const LineEditRules digits3{3, LineEditing::Append, digitsOnly};
    // The last setting drops a space typed before anything else. That key is not counted as
    // refused, and a space after the first character is kept, so " 7 " gives "7 ".
    const LineEditRules cell4{4, LineEditing::Append, anyCharacter, true};
    const LineEditRules place6{6, LineEditing::InPlace};
    // clang-format off
    const std::vector<Case> cases = {
        {"append types and stops at the width", append5, "", typed("abcdefg"), "abcde", 4, 2, "abcde"},
        {"append backspace takes the last away", append5, "", typed("abc") + std::vector{BS}, "ab", 2, 0, "ab..."},
        {"append backspace on nothing is refused", append5, "", {BS}, "", 0, 1, "....."},
        {"append refuses the cursor keys", append5, "ab", {LEFT, HOME, DEL, OTHER}, "ab", 2, 4, "ab..."},
        {"append refuses characters of no use", digits3, "", typed("1a2"), "12", 2, 1, "12."},
        {"append control codes are no characters", append5, "", {chr('\x02'), chr('\x7f')}, "", 0, 2, "....."},
        {"a leading space starts no cell entry", cell4, "", typed(" 7 "), "7 ", 2, 0, "7 .."},
        {"in place overwrites from the start", place6, "hello", typed("J"), "Jello", 1, 0, "Jello."},
        {"in place insert pushes the rest right", place6, "ab", {RIGHT, INS, chr('x')}, "axb", 2, 0, "axb..."},
        {"in place insert refuses when the last place is taken", place6, "abcdef", {INS, chr('x')}, "abcdef", 0, 1, "abcdef"},
        {"in place typing the last place leaves the cursor on it", place6, "", typed("abcdef"), "abcdef", 5, 0, "abcdef"},
        {"in place typing past the end is refused", place6, "", typed("abcdefg"), "abcdef", 5, 1, "abcdef"},
        {"in place backspace closes the gap", place6, "abcd", {END, LEFT, BS}, "abd", 2, 0, "abd..."},
        {"in place backspace at the start does nothing", place6, "ab", {BS}, "ab", 0, 0, "ab...."},
        {"in place delete takes the character under the cursor", place6, "abcd", {RIGHT, DEL}, "acd", 1, 0, "acd..."},
        {"in place end stops after the text", place6, "ab", {END}, "ab", 2, 0, "ab...."},
        {"in place right stops at the last place", place6, "", {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT}, "", 5, 0, "......"},
        {"in place typing after blanks keeps them", place6, "", {RIGHT, RIGHT, chr('z')}, "  z", 3, 0, "  z..."},
        {"in place words step over blanks", place6, "ab cd", {END, WLEFT}, "ab cd", 3, 0, "ab cd."},
        {"in place words step right", place6, "ab cd", {WRIGHT}, "ab cd", 3, 0, "ab cd."},
        {"in place clear to the end", place6, "abcdef", {RIGHT, RIGHT, CLEAR}, "ab", 2, 0, "ab...."},
        {"in place other keys are refused", place6, "ab", {OTHER}, "ab", 0, 1, "ab...."},
        {"a longer starting text is cut to the width", append5, "abcdefgh", {}, "abcde", 4, 0, "abcde"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A first text longer than the width is cut here, before any key. In place, the cursor
        // starts at 0 with insert off, so typing J over "hello" gives "Jello".
        LineEditState state = startLineEdit(c.rules, c.initial);
        int refused = 0;
        for (const LineInput& key : c.keys)
            if (applyLineKey(state, c.rules, key) == LineEditOutcome::Refused) ++refused;
        EXPECT_EQ(lineEditText(state, c.rules), c.text);
        // The cursor never goes beyond the last place: five characters in a field of five give 4,
        // not 5. In place, a seventh character is refused instead of replacing the sixth, even
        // though the cursor still stands there.
        EXPECT_EQ(lineEditCursor(state, c.rules), c.cursor);
        EXPECT_EQ(refused, c.refused);
        // Only the places after the text get the fill character. Blanks inside the text stay
        // blanks, as in "ab cd.".
        EXPECT_EQ(lineEditShown(state, c.rules, '.'), c.shown);
    }
}

TEST(LineEdit, OutcomesTellAChangeFromAMove) {
    const LineEditRules rules{4, LineEditing::InPlace};
    LineEditState state = startLineEdit(rules, "ab");
    EXPECT_EQ(applyLineKey(state, rules, RIGHT), LineEditOutcome::Moved);
    // Switching insert mode counts as a move, since the text stays the same.
    EXPECT_EQ(applyLineKey(state, rules, INS), LineEditOutcome::Moved);
    EXPECT_TRUE(state.insert);
    EXPECT_EQ(applyLineKey(state, rules, HOME), LineEditOutcome::Moved);
    // A cursor key with nowhere to go is ignored, not refused, which is why the extra RIGHT keys
    // in the table above add nothing to the refused count.
    EXPECT_EQ(applyLineKey(state, rules, HOME), LineEditOutcome::Ignored);
    // Insert is still on from the earlier key, so the x pushes "ab" to the right; overwriting
    // would have left "xb".
    EXPECT_EQ(applyLineKey(state, rules, chr('x')), LineEditOutcome::Changed);
    EXPECT_EQ(lineEditText(state, rules), "xab");
}

}  // namespace
}  // namespace svnx
