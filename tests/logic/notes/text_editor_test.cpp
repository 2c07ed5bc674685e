#include "logic/notes/text_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svnx {
namespace {

using A = EditorAction;
using K = EditorKey;

// A line holds at most 66 characters. Text starts in screen column 7, so position 65 is column 72,
// the last that takes a character.
const std::string FULL(66, 'x');
const std::string H1 = "Class: X", H2 = "Teacher: Y";

struct Before {
    std::vector<std::string> lines;  // from line 1
    int line, pos;
    bool insert = true;
    // Block ends are line numbers, both included; 0 and 0 mean that nothing is marked.
    int blockFirst = 0, blockLast = 0;
    bool lock = true;
    int capacity = 10;
};
struct After {
    std::vector<std::string> lines;  // the lines in use, from line 1
    int line, pos;
    A action;
    int blockFirst = 0, blockLast = 0;
};
struct Case {
    const char* name;
    Before before;
    EditorInput input;
    After after;
};

// openEditor puts the cursor at the end of the text, so the case's own cursor, mode and block are
// written over it afterwards. They are set without checks, which lets the tab case stand at
// position 62 of "ab".
TextEditorState stateOf(const Before& b) {
    TextEditorState s = openEditor(EditorKind::LessonPlan, b.lines, b.capacity);
    s.editLock = b.lock;
    s.insert = b.insert;
    s.line = b.line;
    s.pos = b.pos;
    s.blockFirst = b.blockFirst;
    s.blockLast = b.blockLast;
    return s;
}

std::vector<std::string> inUse(const TextEditorState& s) {
    return {s.lines.begin(), s.lines.begin() + s.lastLine};
}

// typedAhead marks a character as pasted text, which wraps at a full line where a single keystroke
// gets a click.
EditorInput ch(char c, bool typedAhead = false) {
    return {K::Character, static_cast<unsigned char>(c), typedAhead};
}
EditorInput key(K k) {
    return {k, 0, false};
}

TEST(TextEditor, KeysChangeTheTextAndCursorAsTheTableSays) {
    const Case cases[] = {
        {"insert in the middle",
         {{H1, H2, "abc"}, 3, 1},
         ch('Z'),
         {{H1, H2, "aZbc"}, 3, 2, A::Changed}},
        {"overstrike",
         {{H1, H2, "abc"}, 3, 1, false},
         ch('Z'),
         {{H1, H2, "aZc"}, 3, 2, A::Changed}},
        {"overstrike at the end adds",
         {{H1, H2, "abc"}, 3, 3, false},
         ch('Z'),
         {{H1, H2, "abcZ"}, 3, 4, A::Changed}},
        {"full line refuses with a click",
         {{H1, H2, FULL}, 3, 10},
         ch('Z'),
         {{H1, H2, FULL}, 3, 10, A::Click}},
        {"overstrike past column 72",
         {{H1, H2, FULL}, 3, 66, false},
         ch('Z'),
         {{H1, H2, FULL}, 3, 66, A::Click}},
        {"overstrike inside a full line",
         {{H1, H2, FULL}, 3, 65, false},
         ch('Z'),
         {{H1, H2, std::string(65, 'x') + "Z"}, 3, 66, A::Changed}},
        {"tab inserts four",
         {{H1, H2, "ab"}, 3, 1},
         key(K::Tab),
         {{H1, H2, "a    b"}, 3, 5, A::Changed}},
        {"tab inserts what room is left",
         {{H1, H2, std::string(64, 'x')}, 3, 58},
         key(K::Tab),
         {{H1, H2, std::string(58, 'x') + "  xxxxxx"}, 3, 60, A::Changed}},
        {"tab at column 69 refused",
         {{H1, H2, "ab"}, 3, 62},
         key(K::Tab),
         {{H1, H2, "ab"}, 3, 62, A::Refused}},
        {"enter splits",
         {{H1, H2, "abcd", "e"}, 3, 2},
         key(K::Enter),
         {{H1, H2, "ab", "cd", "e"}, 4, 0, A::Changed}},
        {"enter at capacity refused",
         {{H1, H2, "a", "b"}, 3, 1, true, 0, 0, true, 4},
         key(K::Enter),
         {{H1, H2, "a", "b"}, 3, 1, A::Refused}},
        {"backspace deletes left",
         {{H1, H2, "abc"}, 3, 2},
         key(K::Backspace),
         {{H1, H2, "ac"}, 3, 1, A::Changed}},
        {"backspace joins lines",
         {{H1, H2, "ab", "cd", "e"}, 4, 0},
         key(K::Backspace),
         {{H1, H2, "abcd", "e"}, 3, 2, A::Changed}},
        {"backspace join too long only moves",
         {{H1, H2, FULL, "cd"}, 4, 0},
         key(K::Backspace),
         {{H1, H2, FULL, "cd"}, 3, 66, A::Moved}},
        {"backspace never joins into line 2 while locked",
         {{H1, H2, "ab"}, 3, 0},
         key(K::Backspace),
         {{H1, H2, "ab"}, 3, 0, A::Refused}},
        {"backspace joins into line 2 with the lock off",
         {{H1, H2, "ab"}, 3, 0, true, 0, 0, false},
         key(K::Backspace),
         {{H1, H2 + "ab"}, 2, 10, A::Changed}},
        {"backspace with a block asks",
         {{H1, H2, "a", "b"}, 4, 0, true, 3, 3},
         key(K::Backspace),
         {{H1, H2, "a", "b"}, 4, 0, A::AskDeleteBlock, 3, 3}},
        {"del under the cursor",
         {{H1, H2, "abc"}, 3, 1},
         key(K::Delete),
         {{H1, H2, "ac"}, 3, 1, A::Changed}},
        {"del at the end does nothing",
         {{H1, H2, "abc", "d"}, 3, 3},
         key(K::Delete),
         {{H1, H2, "abc", "d"}, 3, 3, A::Ignored}},
        {"alt-d to the end",
         {{H1, H2, "abcdef"}, 3, 2},
         key(K::DeleteToEnd),
         {{H1, H2, "ab"}, 3, 2, A::Changed}},
        {"left at line start to previous end",
         {{H1, H2, "abc", "d"}, 4, 0},
         key(K::Left),
         {{H1, H2, "abc", "d"}, 3, 3, A::Moved}},
        {"left never into the locked lines",
         {{H1, H2, "abc"}, 3, 0},
         key(K::Left),
         {{H1, H2, "abc"}, 3, 0, A::Ignored}},
        {"right at line end to next start",
         {{H1, H2, "abc", "d"}, 3, 3},
         key(K::Right),
         {{H1, H2, "abc", "d"}, 4, 0, A::Moved}},
        {"right at the last line stays",
         {{H1, H2, "abc"}, 3, 3},
         key(K::Right),
         {{H1, H2, "abc"}, 3, 3, A::Ignored}},
        {"up pulls the column back",
         {{H1, H2, "ab", "cdefg"}, 4, 5},
         key(K::Up),
         {{H1, H2, "ab", "cdefg"}, 3, 2, A::Moved}},
        {"up from line 3 stays while locked",
         {{H1, H2, "ab"}, 3, 1},
         key(K::Up),
         {{H1, H2, "ab"}, 3, 1, A::Ignored}},
        {"up reaches line 2 with the lock off",
         {{H1, H2, "ab"}, 3, 1, true, 0, 0, false},
         key(K::Up),
         {{H1, H2, "ab"}, 2, 1, A::Moved}},
        {"down stops at the last line",
         {{H1, H2, "ab"}, 3, 1},
         key(K::Down),
         {{H1, H2, "ab"}, 3, 1, A::Ignored}},
        {"home and end", {{H1, H2, "abc"}, 3, 1}, key(K::End), {{H1, H2, "abc"}, 3, 3, A::Moved}},
        {"ctrl-home to the first line",
         {{H1, H2, "ab", "cd"}, 4, 1},
         key(K::Top),
         {{H1, H2, "ab", "cd"}, 3, 0, A::Moved}},
        {"ctrl-end to the last line",
         {{H1, H2, "ab", "cd"}, 3, 0},
         key(K::Bottom),
         {{H1, H2, "ab", "cd"}, 4, 2, A::Moved}},
        {"mark joins and moves down",
         {{H1, H2, "a", "b", "c"}, 3, 0},
         key(K::Mark),
         {{H1, H2, "a", "b", "c"}, 4, 0, A::Moved, 3, 3}},
        {"mark extends",
         {{H1, H2, "a", "b", "c"}, 4, 0, true, 3, 3},
         key(K::Mark),
         {{H1, H2, "a", "b", "c"}, 5, 0, A::Moved, 3, 4}},
        {"unmark moves up and shrinks",
         {{H1, H2, "a", "b", "c"}, 5, 0, true, 3, 4},
         key(K::Unmark),
         {{H1, H2, "a", "b", "c"}, 4, 0, A::Moved, 3, 3}},
        {"unmark of the last marked line",
         {{H1, H2, "a", "b"}, 4, 0, true, 3, 3},
         key(K::Unmark),
         {{H1, H2, "a", "b"}, 3, 0, A::Moved}},
        {"typing does nothing with a block",
         {{H1, H2, "a", "b"}, 4, 0, true, 3, 3},
         ch('Z'),
         {{H1, H2, "a", "b"}, 4, 0, A::Ignored, 3, 3}},
        {"enter does nothing with a block",
         {{H1, H2, "a", "b"}, 4, 0, true, 3, 3},
         key(K::Enter),
         {{H1, H2, "a", "b"}, 4, 0, A::Ignored, 3, 3}},
        {"esc removes the block",
         {{H1, H2, "a", "b"}, 4, 0, true, 3, 3},
         key(K::Escape),
         {{H1, H2, "a", "b"}, 4, 0, A::Moved}},
        {"esc without a block quits",
         {{H1, H2, "a"}, 3, 0},
         key(K::Escape),
         {{H1, H2, "a"}, 3, 0, A::Quit}},
        {"pasted text wraps its word onto a new line",
         {{H1, H2, std::string(60, 'x') + " words"}, 3, 66},
         ch('Z', true),
         {{H1, H2, std::string(60, 'x'), "wordsZ"}, 4, 6, A::Changed}},
        {"a pasted blank at a full line starts a new line",
         {{H1, H2, FULL}, 3, 66},
         ch(' ', true),
         {{H1, H2, FULL, ""}, 4, 0, A::Changed}},
    };
    for (const Case& c : cases) {
        TextEditorState s = stateOf(c.before);
        const A action = applyEditorKey(s, c.input);
        EXPECT_EQ(action, c.after.action) << c.name;
        EXPECT_EQ(inUse(s), c.after.lines) << c.name;
        EXPECT_EQ(s.line, c.after.line) << c.name;
        EXPECT_EQ(s.pos, c.after.pos) << c.name;
        EXPECT_EQ(s.blockFirst, c.after.blockFirst) << c.name;
        EXPECT_EQ(s.blockLast, c.after.blockLast) << c.name;
        // Only an edit may set the changed flag; a move, click, refusal or block question must
        // leave it false, as it was on opening.
        EXPECT_EQ(s.changed, action == A::Changed) << c.name;
    }
}

TEST(TextEditor, OpensAtTheEndOfTheLastLine) {
    TextEditorState few = openEditor(EditorKind::StudentNotes, {H1, H2, "one", "two"}, 58);
    EXPECT_EQ(few.line, 4);
    EXPECT_EQ(few.pos, 3);
    EXPECT_EQ(few.top, 1);
    EXPECT_EQ(few.cursorColumn(), 10);
    std::vector<std::string> many(100, "t");
    TextEditorState tall = openEditor(EditorKind::StudentNotes, many, 116);
    EXPECT_EQ(tall.line, 100);
    EXPECT_EQ(tall.top, 55);
    EXPECT_EQ(tall.cursorRow(), 47);
    // Only the header: the cursor waits on line 3.
    TextEditorState fresh = openEditor(EditorKind::StudentNotes, {H1, H2}, 58);
    EXPECT_EQ(fresh.line, 3);
    EXPECT_EQ(fresh.lastLine, 3);
}

TEST(TextEditor, PagesMoveByAScreenAndScrollFollowsTheCursor) {
    std::vector<std::string> lines(200, "t");
    TextEditorState s = openEditor(EditorKind::LessonPlan, lines, 464);
    applyEditorKey(s, key(K::Top));
    EXPECT_EQ(s.line, 3);
    EXPECT_EQ(s.top, 1);
    // A page is 48 lines and moves cursor and top together: 3 + 48 = 51 and 1 + 48 = 49, so the
    // cursor stays in row 4.
    applyEditorKey(s, key(K::PageDown));
    EXPECT_EQ(s.line, 51);
    EXPECT_EQ(s.top, 49);
    applyEditorKey(s, key(K::PageUp));
    EXPECT_EQ(s.line, 3);
    EXPECT_EQ(s.top, 1);
    for (int i = 0; i < 47; ++i) applyEditorKey(s, key(K::Down));
    EXPECT_EQ(s.line, 50);
    EXPECT_EQ(s.top, 3);  // line 50 on the last text row
    EXPECT_EQ(s.cursorRow(), 49);
}

TEST(TextEditor, BlockDeleteRemovesTheMarkedLines) {
    TextEditorState s = openEditor(EditorKind::StudentNotes, {H1, H2, "a", "b", "c", "d"}, 58);
    applyEditorKey(s, key(K::Top));
    applyEditorKey(s, key(K::Down));
    applyEditorKey(s, key(K::Mark));
    applyEditorKey(s, key(K::Mark));
    EXPECT_EQ(applyEditorKey(s, key(K::Backspace)), A::AskDeleteBlock);
    deleteBlock(s);
    EXPECT_EQ(inUse(s), (std::vector<std::string>{H1, H2, "a", "d"}));
    EXPECT_FALSE(s.hasBlock());
    EXPECT_EQ(s.line, 4);
    EXPECT_TRUE(s.changed);
}

TEST(TextEditor, OverrideIsTheLessonPlannersOnly) {
    TextEditorState notes = openEditor(EditorKind::TestNotes, {H1, H2, "a"}, 58);
    EXPECT_EQ(applyEditorKey(notes, key(K::Override)), A::Refused);
    EXPECT_EQ(applyEditorKey(notes, key(K::Attendance)), A::Refused);
    TextEditorState plan = openEditor(EditorKind::LessonPlan, {H1, H2}, 464);
    EXPECT_EQ(applyEditorKey(plan, key(K::Override)), A::LockSwitched);
    EXPECT_FALSE(plan.editLock);
    applyEditorKey(plan, key(K::Top));
    EXPECT_EQ(plan.line, 1);
    EXPECT_EQ(applyEditorKey(plan, key(K::Override)), A::LockSwitched);
    EXPECT_TRUE(plan.editLock);
    EXPECT_EQ(plan.line, 3);
}

TEST(TextEditor, ExportEmptiesAllButTheHeader) {
    TextEditorState s = openEditor(EditorKind::StudentNotes, {H1, H2, "a", "b"}, 58);
    eraseForExport(s, H1, H2);
    // One empty line stays after the header, so there is still a line outside the lock.
    EXPECT_EQ(inUse(s), (std::vector<std::string>{H1, H2, ""}));
    EXPECT_TRUE(s.exported);
    EXPECT_TRUE(s.changed);
}

}  // namespace
}  // namespace svnx
