// The rules of the full-screen text editor of Notes entries and lesson plans: a list of
// lines of at most 66 characters, the cursor, the block of marked lines, the lock that keeps
// the two header lines out of reach. applyEditorKey says what a key does; the screen draws
// the state and carries out the commands it hands back (save, print, export...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace svnx {

inline constexpr int EDITOR_LINE_WIDTH = 66;
inline constexpr int EDITOR_ROWS = 48;         // text rows 2..49
inline constexpr int EDITOR_FIRST_COLUMN = 7;  // screen column of a line's first character
inline constexpr int LESSON_PLAN_CAPACITY = 464;
inline constexpr int EDITOR_TAB_SIZE = 4;

enum class EditorKind { StudentNotes, TestNotes, ClassNotes, LessonPlan };

struct TextEditorState {
    EditorKind kind = EditorKind::StudentNotes;
    std::vector<std::string> lines;  // lines 1..capacity at 0..capacity-1
    int lastLine = 2;                // lines in use, at least 2
    int line = 1;                    // the cursor's line, 1-based
    int pos = 0;                     // the cursor's character position, 0..66
    int top = 1;                     // the line on the first text row
    bool insert = true;
    int blockFirst = 0, blockLast = 0;  // the marked lines; 0 when none
    bool editLock = true;
    bool changed = false;
    bool exported = false;

    int capacity() const { return static_cast<int>(lines.size()); }
    bool hasBlock() const { return blockFirst != 0; }
    const std::string& text(int n) const { return lines[static_cast<std::size_t>(n - 1)]; }
    int cursorColumn() const { return pos + EDITOR_FIRST_COLUMN; }
    int cursorRow() const { return line - top + 2; }
};

enum class EditorKey : std::uint8_t {
    Character,
    Tab,
    Enter,
    Backspace,
    Delete,
    DeleteToEnd,
    ToggleInsert,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Top,
    Bottom,
    Mark,
    Unmark,
    Escape,
    Save,
    Quit,
    Print,
    Export,
    PrintToFile,
    ClassStats,
    Attendance,
    Dial,
    Override,
    Help,
    Other,
};

struct EditorInput {
    EditorKey key = EditorKey::Other;
    unsigned char ch = 0;     // the character of EditorKey::Character
    bool typedAhead = false;  // more keys were already waiting (a paste): a full line wraps
};

enum class EditorAction : std::uint8_t {
    Changed,         // the text changed
    Moved,           // the cursor, the block or the mode changed
    Ignored,         // nothing to do
    Click,           // a character the line has no room for
    Refused,         // the key does not apply here: the error beep
    AskDeleteBlock,  // the screen asks, then calls deleteBlock
    Save,
    Quit,
    Print,
    Export,
    PrintToFile,
    ClassStats,
    Attendance,
    Dial,
    LockSwitched,  // the lesson planner's override: editLock says which way
    Help,
};

// The editor on a text: `lines` at most `capacity`, longer lines cut to 66 characters. The
// cursor goes to the end of the last line in use (line 3 at the least while the lock holds).
TextEditorState openEditor(EditorKind kind, std::vector<std::string> lines, int capacity);
// The cursor on a line and position, the text scrolled to show it.
void placeCursor(TextEditorState& state, int line, int pos);

EditorAction applyEditorKey(TextEditorState& state, EditorInput input);

// Deletes the marked lines (asked first by the screen).
void deleteBlock(TextEditorState& state);
// After an export of the whole entry: the text is emptied but for the header lines.
void eraseForExport(TextEditorState& state, const std::string& line1, const std::string& line2);

// The first line the cursor may rest on.
int firstEditableLine(const TextEditorState& state);

}  // namespace svnx
