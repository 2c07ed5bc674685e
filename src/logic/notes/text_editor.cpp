/*
 * Applies one key at a time to a text held as a fixed number of lines, and tells the caller
 * through an EditorAction what happened or what it is asked to do. applyEditorKey runs the key
 * through apply and then scrolls, so the key handlers need not keep the cursor on the screen.
 * Saving, printing and the like are only reported. Lines count from 1, pos counts characters from
 * 0 and may stand just behind the last one, and a block of 0 to 0 means nothing is marked.
 */
#include "logic/notes/text_editor.h"

#include <algorithm>

namespace svnx {
namespace {

using A = EditorAction;
using K = EditorKey;

std::string& lineText(TextEditorState& s, int n) {
    return s.lines[static_cast<std::size_t>(n - 1)];
}
int lineLength(const TextEditorState& s, int n) {
    return static_cast<int>(s.text(n).size());
}

// Keeps the cursor's line on the screen, scrolling by as little as needed.
void scrollToCursor(TextEditorState& s) {
    // The last line shown is top + EDITOR_ROWS - 1, so a cursor one line below it moves top by
    // just one.
    if (s.line < s.top) s.top = s.line;
    if (s.line > s.top + EDITOR_ROWS - 1) s.top = s.line - EDITOR_ROWS + 1;
    s.top = std::max(1, s.top);
}

void clampPos(TextEditorState& s) {
    s.pos = std::clamp(s.pos, 0, lineLength(s, s.line));
}

// A new empty line below `after`; the last line (empty, since a line was free) drops off.
bool insertLineAfter(TextEditorState& s, int after, std::string text) {
    // Below capacity the last element is an empty line, so dropping it loses no text and the
    // number of lines stays the same.
    if (s.lastLine >= s.capacity()) return false;
    s.lines.pop_back();
    s.lines.insert(s.lines.begin() + after, std::move(text));
    ++s.lastLine;
    if (s.hasBlock() && s.blockFirst > after) ++s.blockFirst;
    if (s.hasBlock() && s.blockLast > after) ++s.blockLast;
    return true;
}

// An empty line is added at the end to keep the number of lines constant. The block marks are not
// adjusted: deleteBlock clears them itself, and backspace comes here only without a block.
void removeLine(TextEditorState& s, int n) {
    s.lines.erase(s.lines.begin() + (n - 1));
    s.lines.emplace_back();
    s.lastLine = std::max(2, s.lastLine - 1);
}

// Typing at the end of a full line while a paste is arriving: the word being typed goes on
// to a new line below, as the text would have been typed by hand.
EditorAction wrapAndType(TextEditorState& s, unsigned char ch) {
    std::string& current = lineText(s, s.line);
    std::size_t cut = current.size();
    const std::size_t blank = current.find_last_of(' ');
    // With "the quick bro" and a typed "w", the cut falls behind the last blank: "bro" moves down
    // and becomes "brow". Without a blank to cut at, the new character alone starts the next line,
    // and a typed blank is dropped.
    if (ch != ' ' && blank != std::string::npos && blank > 0) cut = blank + 1;
    std::string moved = current.substr(cut);
    // Inserted before the current line is cut, so a text with no free line is left as it was.
    if (!insertLineAfter(s, s.line, "")) return A::Click;
    std::string& before = lineText(s, s.line);
    before.resize(cut);
    while (!before.empty() && before.back() == ' ') before.pop_back();
    ++s.line;
    if (ch != ' ') moved.push_back(static_cast<char>(ch));
    lineText(s, s.line) = moved;
    s.pos = static_cast<int>(moved.size());
    s.changed = true;
    return A::Changed;
}

EditorAction typeCharacter(TextEditorState& s, const EditorInput& in) {
    if (in.ch < 32 || in.ch > 253) return A::Refused;
    std::string& text = lineText(s, s.line);
    const int length = static_cast<int>(text.size());
    if (s.insert) {
        // A full line takes no more characters in insert mode, wherever the cursor stands; only
        // typed-ahead text at its end wraps. Overwriting inside a full line still works, as its
        // length does not change.
        if (length >= EDITOR_LINE_WIDTH) {
            if (in.typedAhead && s.pos == length) return wrapAndType(s, in.ch);
            return A::Click;
        }
        text.insert(static_cast<std::size_t>(s.pos), 1, static_cast<char>(in.ch));
    } else {
        if (s.pos >= EDITOR_LINE_WIDTH) {
            if (in.typedAhead) return wrapAndType(s, in.ch);
            return A::Click;
        }
        if (s.pos < length)
            text[static_cast<std::size_t>(s.pos)] = static_cast<char>(in.ch);
        else
            text.push_back(static_cast<char>(in.ch));
    }
    ++s.pos;
    s.changed = true;
    return A::Changed;
}

EditorAction tab(TextEditorState& s) {
    if (s.cursorColumn() >= 69) return A::Refused;
    std::string& text = lineText(s, s.line);
    // Near the end of a full line fewer blanks go in: with room for one character, one blank. They
    // are inserted in overwrite mode too.
    const int blanks = std::min(EDITOR_TAB_SIZE, EDITOR_LINE_WIDTH - static_cast<int>(text.size()));
    if (blanks <= 0) return A::Click;
    text.insert(static_cast<std::size_t>(s.pos), static_cast<std::size_t>(blanks), ' ');
    s.pos += blanks;
    s.changed = true;
    return A::Changed;
}

EditorAction enter(TextEditorState& s) {
    // Copied before the insert and cut off only after it, so a refused Enter loses nothing.
    std::string rest = lineText(s, s.line).substr(static_cast<std::size_t>(s.pos));
    if (!insertLineAfter(s, s.line, rest)) return A::Refused;
    lineText(s, s.line).resize(static_cast<std::size_t>(s.pos));
    ++s.line;
    s.pos = 0;
    s.changed = true;
    return A::Changed;
}

EditorAction backspace(TextEditorState& s) {
    // Only asks: the block stays marked until deleteBlock is called.
    if (s.hasBlock()) return A::AskDeleteBlock;
    if (s.pos > 0) {
        lineText(s, s.line).erase(static_cast<std::size_t>(s.pos - 1), 1);
        --s.pos;
        s.changed = true;
        return A::Changed;
    }
    if (s.line <= firstEditableLine(s)) return A::Refused;
    const int previous = s.line - 1;
    const int joined = lineLength(s, previous) + lineLength(s, s.line);
    // Taken before the lines are joined, so the cursor ends up at the seam. When the joined text
    // would be too long, the cursor still goes there but both lines stay.
    s.pos = lineLength(s, previous);
    if (joined <= EDITOR_LINE_WIDTH) {
        lineText(s, previous) += lineText(s, s.line);
        if (s.line <= s.lastLine) removeLine(s, s.line);
        s.changed = true;
        s.line = previous;
        return A::Changed;
    }
    s.line = previous;
    return A::Moved;
}

EditorAction moveTo(TextEditorState& s, int line, int pos) {
    const int before = s.line, beforePos = s.pos;
    // The upper bound is raised to the first editable line because std::clamp needs its bounds in
    // order.
    s.line = std::clamp(line, firstEditableLine(s), std::max(s.lastLine, firstEditableLine(s)));
    s.pos = pos;
    clampPos(s);
    return s.line == before && s.pos == beforePos ? A::Ignored : A::Moved;
}

EditorAction page(TextEditorState& s, int lines) {
    const int before = s.line;
    const int target = std::clamp(s.line + lines, firstEditableLine(s),
                                  std::max(s.lastLine, firstEditableLine(s)));
    // The screen moves by as many lines as the cursor, but not past the last full screen of text.
    s.top = std::max(1, std::min(s.top + lines, std::max(1, s.lastLine - EDITOR_ROWS + 1)));
    s.line = target;
    clampPos(s);
    return s.line == before ? A::Ignored : A::Moved;
}

EditorAction mark(TextEditorState& s) {
    if (!s.hasBlock()) {
        s.blockFirst = s.blockLast = s.line;
    } else {
        s.blockFirst = std::min(s.blockFirst, s.line);
        s.blockLast = std::max(s.blockLast, s.line);
    }
    if (s.line < s.lastLine) {
        ++s.line;
        clampPos(s);
    }
    return A::Moved;
}

// The cursor moves up and the last marked line leaves the block.
EditorAction unmark(TextEditorState& s) {
    if (!s.hasBlock()) return A::Ignored;
    if (s.line > firstEditableLine(s)) {
        --s.line;
        clampPos(s);
    }
    // A block 5..7 shrinks to 5..6; taking the only line of 5..5 gives an end of 4, below its
    // start, and clears the marks.
    if (--s.blockLast < s.blockFirst) s.blockFirst = s.blockLast = 0;
    return A::Moved;
}

// Keys ignored while a block is marked. Backspace is not among them, as it asks about deleting the
// block.
bool blockStopsKey(EditorKey key) {
    switch (key) {
        case K::Character:
        case K::Tab:
        case K::Enter:
        case K::Delete:
        case K::DeleteToEnd:
        case K::PageUp:
        case K::PageDown:
            return true;
        default:
            return false;
    }
}

EditorAction apply(TextEditorState& s, const EditorInput& in) {
    if (s.hasBlock() && blockStopsKey(in.key)) return A::Ignored;
    std::string& text = lineText(s, s.line);
    const int length = static_cast<int>(text.size());
    switch (in.key) {
        case K::Character:
            return typeCharacter(s, in);
        case K::Tab:
            return tab(s);
        case K::Enter:
            return enter(s);
        case K::Backspace:
            return backspace(s);
        case K::Delete:
            // At the end of a line nothing happens; the line below is not pulled up. Joining is
            // left to Backspace.
            if (s.pos >= length) return A::Ignored;
            text.erase(static_cast<std::size_t>(s.pos), 1);
            s.changed = true;
            return A::Changed;
        case K::DeleteToEnd:
            if (s.pos >= length) return A::Ignored;
            text.resize(static_cast<std::size_t>(s.pos));
            s.changed = true;
            return A::Changed;
        case K::ToggleInsert:
            s.insert = !s.insert;
            return A::Moved;
        case K::Left:
            if (s.pos > 0) return moveTo(s, s.line, s.pos - 1);
            if (s.line <= firstEditableLine(s)) return A::Ignored;
            return moveTo(s, s.line - 1, lineLength(s, s.line - 1));
        case K::Right:
            if (s.pos < length) return moveTo(s, s.line, s.pos + 1);
            if (s.line >= s.lastLine) return A::Ignored;
            return moveTo(s, s.line + 1, 0);
        case K::Up:
            return moveTo(s, s.line - 1, s.pos);
        case K::Down:
            return moveTo(s, s.line + 1, s.pos);
        case K::Home:
            return moveTo(s, s.line, 0);
        case K::End:
            return moveTo(s, s.line, length);
        case K::PageUp:
            return page(s, -EDITOR_ROWS);
        case K::PageDown:
            return page(s, EDITOR_ROWS);
        case K::Top:
            s.top = 1;  // the header lines show, even where the cursor may not go
            return moveTo(s, 1, 0);
        case K::Bottom:
            // The position is meant to be too large: moveTo brings it back to the end of the line.
            return moveTo(s, s.lastLine, EDITOR_LINE_WIDTH);
        case K::Mark:
            return mark(s);
        case K::Unmark:
            return unmark(s);
        case K::Escape:
            // With a block marked, the first Escape only clears it and the next one quits.
            if (!s.hasBlock()) return A::Quit;
            s.blockFirst = s.blockLast = 0;
            return A::Moved;
        case K::Save:
            return A::Save;
        case K::Quit:
            return A::Quit;
        case K::Print:
            return A::Print;
        case K::Export:
            return A::Export;
        case K::PrintToFile:
            return A::PrintToFile;
        case K::ClassStats:
            return A::ClassStats;
        case K::Attendance:
            return s.kind == EditorKind::StudentNotes ? A::Attendance : A::Refused;
        case K::Dial:
            return A::Dial;
        case K::Override:
            if (s.kind != EditorKind::LessonPlan) return A::Refused;
            s.editLock = !s.editLock;
            if (s.editLock && s.line < 3) {
                s.lastLine = std::max(s.lastLine, 3);
                s.line = 3;
                s.pos = lineLength(s, 3);
            }
            return A::LockSwitched;
        case K::Help:
            return A::Help;
        case K::Other:
            return A::Refused;
    }
    return A::Refused;
}

}  // namespace

int firstEditableLine(const TextEditorState& state) {
    return state.editLock ? 3 : 1;
}

// Only pos is clamped; the caller must pass a line that exists.
void placeCursor(TextEditorState& state, int line, int pos) {
    state.line = line;
    state.pos = pos;
    clampPos(state);
    scrollToCursor(state);
}

TextEditorState openEditor(EditorKind kind, std::vector<std::string> lines, int capacity) {
    TextEditorState s;
    s.kind = kind;
    capacity = std::max(capacity, 3);
    lines.resize(static_cast<std::size_t>(capacity));
    for (std::string& l : lines)
        if (l.size() > EDITOR_LINE_WIDTH) l.resize(EDITOR_LINE_WIDTH);
    s.lines = std::move(lines);
    s.lastLine = 2;
    for (int n = capacity; n > 2; --n)
        if (!s.text(n).empty()) {
            s.lastLine = n;
            break;
        }
    s.lastLine = std::max(s.lastLine, firstEditableLine(s));
    // The end of the last line: on the last text row but two when the text is longer than
    // the screen.
    s.top = s.lastLine < EDITOR_ROWS ? 1 : s.lastLine - (EDITOR_ROWS - 3);
    s.line = s.lastLine;
    s.pos = lineLength(s, s.line);
    return s;
}

EditorAction applyEditorKey(TextEditorState& state, EditorInput input) {
    const EditorAction action = apply(state, input);
    scrollToCursor(state);
    return action;
}

void deleteBlock(TextEditorState& state) {
    if (!state.hasBlock()) return;
    const int first = state.blockFirst, last = state.blockLast;
    for (int n = last; n >= first; --n) removeLine(state, n);
    state.blockFirst = state.blockLast = 0;
    state.lastLine = std::max(state.lastLine, firstEditableLine(state));
    state.changed = true;
    placeCursor(state, std::clamp(first, firstEditableLine(state), state.lastLine), 0);
}

void eraseForExport(TextEditorState& state, const std::string& line1, const std::string& line2) {
    // The lines are emptied, not removed, so the capacity stays and the two header lines can be
    // set directly.
    std::fill(state.lines.begin(), state.lines.end(), std::string());
    state.lines[0] = line1;
    state.lines[1] = line2;
    state.blockFirst = state.blockLast = 0;
    state.lastLine = firstEditableLine(state);
    state.top = 1;
    state.line = state.lastLine;
    state.pos = 0;
    state.changed = true;
    state.exported = true;
}

}  // namespace svnx
