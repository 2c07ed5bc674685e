/*
 * Runs the full-screen editor for class notes and lesson plans, leaving the editing rules to
 * applyEditorKey. The loop in run takes a key from a queue, turns it into an EditorInput, hands it
 * to applyEditorKey with the shared TextEditorState, and carries out the action that comes back:
 * saving, printing, exporting or opening a window. Windows are removed by clearing the screen and
 * drawing the editor again from the state, so the state must be up to date before afterWindow
 * runs. The caller supplies titles, file names and the save callback in EditorDocument.
 */
#include "notes/text_editor_screen.h"

#include <algorithm>
#include <deque>

#include "logic/text/text_helpers.h"
#include "logic/util/auto_dialer.h"
#include "notes/notes_store.h"
#include "services/print_channel.h"
#include "stats/class_stats_window.h"
#include "toolkit/boxes.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"
#include "util/auto_dialer.h"

namespace svnx {
namespace {

// Screen rows and columns count from 1. Row 1 takes the page count, so text starts on row 2, and
// with the bar on row 50 there is room for 48 text rows, 2 to 49; a larger EDITOR_ROWS would run
// into the bar.
constexpr int TEXT_TOP = 2, BAR_ROW = 50, BAR_COL = 3, POSITION_COL = 72, POSITION_WIDTH = 6;
constexpr int PAGES_COL = 4, EXPORT_FIELD_ROW = 33, EXPORT_FIELD_COL = 25;
constexpr int CLICK_HERTZ = 8000, LOCK_HERTZ = 3000, LOCK_SHOW_TICKS = 18;
// The prompt in askExportName draws eight blanks of its own for the field, so a change here has to
// be made there too.
constexpr std::size_t EXPORT_NAME_WIDTH = 8;

// The gaps before the words are filled by the letter table below. Drawn from column 3, the six
// leading blanks put "ave" at column 9, just behind "Alt-S" in columns 4 to 8. Rewording the bar
// means moving the columns in the table as well.
constexpr std::string_view NOTES_BAR =
    "      ave notes    rint notes    xport notes    uit Notes     elp           ";
constexpr std::string_view LESSON_BAR =
    "      ave lesson     rint lesson     uit Lesson Planner     elp             ";
// The column is an absolute screen column, not an offset into the bar text.
struct BarLetter {
    int col;
    std::string_view text;
};
constexpr BarLetter NOTES_LETTERS[] = {{4, "Alt-S"}, {21, "P"}, {35, "E"}, {50, "Q"}, {64, "H"}};
constexpr BarLetter LESSON_LETTERS[] = {{4, "Alt-S"}, {23, "P"}, {39, "Q"}, {62, "H"}};
// Dot and space are not in the set, so a name typed with its own extension, such as A.B, is
// refused.
constexpr std::string_view EXPORT_CHARACTERS = "(){}@#$%^&-_'~";

using K = EditorKey;
// clang-format off
constexpr KeyBinding<EditorKey> EDITOR_KEYS[] = {
    {{ascii::Tab, 0}, K::Tab},            {{ascii::Enter, 0}, K::Enter},
    {{ascii::Backspace, 0}, K::Backspace}, {{ascii::Esc, 0}, K::Escape},
    {{0, scan::Del}, K::Delete},          {{0, scan::AltD}, K::DeleteToEnd},
    {{0, scan::Ins}, K::ToggleInsert},    {{0, scan::Left}, K::Left},
    {{0, scan::Right}, K::Right},         {{0, scan::Up}, K::Up},
    {{0, scan::Down}, K::Down},           {{0, scan::Home}, K::Home},
    {{0, scan::F7}, K::Home},             {{0, scan::End}, K::End},
    {{0, scan::F8}, K::End},              {{0, scan::PgUp}, K::PageUp},
    {{0, scan::F10}, K::PageUp},          {{0, scan::PgDn}, K::PageDown},
    {{0, scan::F9}, K::PageDown},         {{0, scan::CtrlHome}, K::Top},
    {{0, scan::CtrlEnd}, K::Bottom},      {{0, scan::AltM}, K::Mark},
    {{0, scan::AltU}, K::Unmark},         {{0, scan::AltS}, K::Save},
    {{0, scan::CtrlF1 + 2}, K::Save},     {{0, scan::AltQ}, K::Quit},
    {{0, scan::AltP}, K::Print},          {{0, scan::AltE}, K::Export},
    {{0, scan::AltF}, K::PrintToFile},    {{0, scan::AltC}, K::ClassStats},
    {{0, scan::AltX}, K::Attendance},     {{0, scan::AltK}, K::Dial},
    {{0, scan::AltO}, K::Override},       {{0, scan::AltH}, K::Help},
    {{0, scan::F1}, K::Help},
};
// clang-format on

bool isLessonPlan(const TextEditorState& s) {
    return s.kind == EditorKind::LessonPlan;
}

// Keeps references to the context, document and state, so the three must outlive the object. Edits
// go straight into the caller's state; there is no private copy to roll back.
class EditorScreen {
  public:
    EditorScreen(ProgramContext& ctx, const EditorDocument& doc, TextEditorState& state)
        : ctx_(ctx), doc_(doc), s_(state) {}

    void run();

  private:
    // A Key does not tell Shift-Down from Down in the way inputOf needs, so the shift state is
    // stored beside it when the key is read.
    struct Pressed {
        Key key;
        bool shift = false;
    };
    Pressed nextKey();
    EditorInput inputOf(const Pressed& pressed, bool typedAhead) const;

    void drawAll();
    void drawText();
    void drawPosition();
    void drawBar();
    void placeCursor();

    bool save();
    bool quit();  // true: leave the editor
    void askDeleteBlock();
    void print();
    void exportNotes();
    void help();
    void lockSwitched();
    void dial();
    // A window over the editor: the editor kept on its page, and drawn again after.
    void afterWindow();

    ProgramContext& ctx_;
    const EditorDocument& doc_;
    TextEditorState& s_;
    std::deque<Pressed> ahead_;  // keys already typed behind the one being handled
};

EditorScreen::Pressed EditorScreen::nextKey() {
    // Waits for the keyboard only when the queue is empty; otherwise the keys of an earlier burst
    // are used up first, in the order typed.
    if (ahead_.empty()) {
        const Key key = readKey(ctx_, false);
        ahead_.push_back({key, ctx_.keyboard().shiftHeld()});
    }
    // Whatever else is typed by now (a paste arrives all at once) waits behind it.
    while (std::optional<Key> more = pollKey(ctx_)) {
        // Ctrl-S met while draining the keyboard switches the sound at once and is not queued, so
        // it takes effect ahead of keys typed before it.
        if (more->ascii == ascii::CtrlS) {
            setSound(ctx_, !ctx_.toolkit.soundOn);
            continue;
        }
        // Shift is sampled when the key is fetched, not when it is handled, because by then it may
        // have been released.
        ahead_.push_back({*more, ctx_.keyboard().shiftHeld()});
    }
    const Pressed pressed = ahead_.front();
    ahead_.pop_front();
    return pressed;
}

EditorInput EditorScreen::inputOf(const Pressed& pressed, bool typedAhead) const {
    const Key key = pressed.key;
    // Text is any code from 32 up except 127, so Tab (9), Enter (13), Backspace (8) and Esc (27)
    // go on to the key table. The code 0xE0 with a scan code is how extended keyboards report grey
    // keys such as the arrows; with scan code 0 it is a typed character and is kept as text.
    if (key.ascii >= 32 && key.ascii != 127 && !(key.ascii == 0xE0 && key.scan != 0))
        return {K::Character, key.ascii, typedAhead};
    // Tested before the key table, which binds the same scan codes to plain cursor movement and
    // knows nothing of shift.
    if (key.ascii == 0 && pressed.shift && key.scan == scan::Down) return {K::Mark, 0, false};
    if (key.ascii == 0 && pressed.shift && key.scan == scan::Up) return {K::Unmark, 0, false};
    // A key without a binding becomes Other and still reaches applyEditorKey, which decides what
    // to do with it.
    return {KeyMap(EDITOR_KEYS).find(key).value_or(K::Other), 0, false};
}

void EditorScreen::drawBar() {
    const bool lesson = isLessonPlan(s_);
    // Blanks the full row first, which also wipes the line and column display; drawPosition
    // therefore has to run after this method.
    putText(ctx_, BAR_ROW, 1, std::string(80, ' '), colourAttr(ctx_, Role::Black, Role::Cyan));
    putText(ctx_, BAR_ROW, BAR_COL, lesson ? LESSON_BAR : NOTES_BAR,
            colourAttr(ctx_, Role::Black, Role::Cyan));
    const std::uint8_t letter = colourAttr(ctx_, Role::Yellow, Role::Cyan);
    if (lesson) {
        for (const BarLetter& l : LESSON_LETTERS) putText(ctx_, BAR_ROW, l.col, l.text, letter);
    } else {
        for (const BarLetter& l : NOTES_LETTERS) putText(ctx_, BAR_ROW, l.col, l.text, letter);
    }
}

void EditorScreen::drawPosition() {
    const std::string text = std::to_string(s_.line) + "," + std::to_string(s_.cursorColumn());
    putText(ctx_, BAR_ROW, POSITION_COL, padLeft(text, POSITION_WIDTH),
            colourAttr(ctx_, Role::Black, Role::Cyan));
}

void EditorScreen::drawText() {
    const std::uint8_t normal = colourAttr(ctx_, Role::LightCyan, Role::Blue);
    const std::uint8_t marked = colourAttr(ctx_, Role::Black, Role::White);
    for (int row = 0; row < EDITOR_ROWS; ++row) {
        const int n = s_.top + row;
        const bool inBlock = s_.hasBlock() && n >= s_.blockFirst && n <= s_.blockLast;
        const std::string& text = n <= s_.capacity() ? s_.text(n) : std::string();
        // The left margin, the text and the right margin together cover columns 1 to 80, so
        // nothing old remains on the row. Only the text part takes the block colour; the margins
        // stay normal.
        putText(ctx_, TEXT_TOP + row, 1, std::string(EDITOR_FIRST_COLUMN - 1, ' '), normal);
        putText(ctx_, TEXT_TOP + row, EDITOR_FIRST_COLUMN, padRight(text, EDITOR_LINE_WIDTH),
                inBlock ? marked : normal);
        putText(ctx_, TEXT_TOP + row, EDITOR_FIRST_COLUMN + EDITOR_LINE_WIDTH,
                std::string(80 - EDITOR_FIRST_COLUMN - EDITOR_LINE_WIDTH + 1, ' '), normal);
    }
}

void EditorScreen::placeCursor() {
    // The column is capped at 80, the last one on the screen. The shape shows the typing mode:
    // underline for insert, block for overstrike.
    locate(ctx_, s_.cursorRow(), std::min(s_.cursorColumn(), 80));
    showCursor(ctx_, true, s_.insert ? CursorShape::Underline : CursorShape::Block);
}

// Also turns the cursor on again at the end, so the methods that hide it for a window need not
// restore it themselves.
void EditorScreen::drawAll() {
    drawTitle(ctx_, doc_.title, Role::Yellow);
    putText(ctx_, 1, PAGES_COL, " Max Pages:" + std::to_string(doc_.pages) + " ",
            colourAttr(ctx_, Role::LightGreen, Role::Blue));
    invalidateClock(ctx_);
    drawText();
    drawBar();
    drawPosition();
    placeCursor();
}

// Windows over the editor are taken away by drawing the whole editor again.
void EditorScreen::afterWindow() {
    setBoxShowing(ctx_, false);
    // Clearing has to come before drawAll, or it would wipe the editor just drawn.
    clearScreen(ctx_, colourAttr(ctx_, Role::LightCyan, Role::Blue));
    drawAll();
    showClock(ctx_);
}

bool EditorScreen::save() {
    // After a failed save both flags keep their values, so the text still counts as changed and
    // quit will ask about it. The screen is redrawn either way, since the callback may have put up
    // windows.
    if (!doc_.save(s_)) {
        afterWindow();
        return false;
    }
    s_.changed = false;
    s_.exported = false;
    afterWindow();
    return true;
}

// Unchanged text leaves without a question. Otherwise Esc stays in the editor, No leaves without
// saving, and Yes leaves only if the save succeeds, so a failed save does not lose the text.
bool EditorScreen::quit() {
    if (!s_.changed) return true;
    const bool lesson = isLessonPlan(s_);
    const std::string first =
        std::string("Changes have been made ") + (s_.exported ? "due to EXPORT." : "to this file.");
    constexpr std::string_view QUESTION = "Do you want to save these changes?";
    // The 12 trailing blanks make room for the answer on the question's own line. The question is
    // 34 characters long, so the answer starts 34 columns after the beginning of the line.
    const std::string second = std::string(QUESTION) + std::string(12, ' ');
    showCursor(ctx_, false);
    bool yes = true;
    std::uint8_t ending = 0;
    {
        BoxOnScreen box = dialogueBox(ctx_, lesson ? "Quit Lesson" : "Quit Notes",
                                      Role::BrightWhite, Role::Magenta, {first, second});
        const int longest = static_cast<int>(std::max(first.size(), second.size()));
        locate(ctx_, 27,
               centredBoxLineColumn(longest, static_cast<int>(second.size())) +
                   static_cast<int>(QUESTION.size()));
        ending = askYesNo(ctx_, yes, Role::Magenta, Role::Blue);
    }
    if (ending == ascii::Esc) {
        afterWindow();
        return false;
    }
    if (!yes) return true;
    return save();
}

// The answer starts at No and Esc counts as No, because a deleted block cannot be brought back.
void EditorScreen::askDeleteBlock() {
    constexpr std::string_view QUESTION = "DELETE marked block?";
    const std::string line = std::string(QUESTION) + std::string(11, ' ') + "  (No UNDO)";
    bool yes = false;
    std::uint8_t ending = 0;
    {
        BoxOnScreen box = dialogueBox(ctx_, "", Role::Yellow, Role::Red, {line});
        locate(ctx_, 25,
               centredBoxLineColumn(static_cast<int>(line.size()), static_cast<int>(line.size())) +
                   static_cast<int>(QUESTION.size()));
        ending = askYesNo(ctx_, yes, Role::Red, Role::Blue);
    }
    if (ending != ascii::Esc && yes) deleteBlock(s_);
    afterWindow();
}

void EditorScreen::print() {
    int quality = 1;
    if (!ctx_.setup.printerCodes.letterQualityOn.empty()) {
        constexpr std::string_view QUESTION = "Print in Near Letter Quality?";
        const std::string line = std::string(QUESTION) + std::string(11, ' ');
        bool yes = false;
        std::uint8_t ending = 0;
        {
            BoxOnScreen box = dialogueBox(ctx_, "", Role::Black, Role::Cyan, {line});
            locate(
                ctx_, 25,
                centredBoxLineColumn(static_cast<int>(line.size()), static_cast<int>(line.size())) +
                    static_cast<int>(QUESTION.size()));
            ending = askYesNo(ctx_, yes, Role::Cyan, Role::Blue);
        }
        if (ending == ascii::Esc) {
            afterWindow();
            return;
        }
        quality = yes ? 2 : 1;
    }
    PrintChannel& p = ctx_.print;
    // An empty destination means no print file was chosen, so the setup's printer port is used:
    // lptPort 1 gives "LPT1".
    if (p.destination.empty()) p.destination = "LPT" + std::to_string(ctx_.setup.lptPort);
    p.printMode = PrintMode::Notes;
    showCursor(ctx_, false);
    if (openPrintChannel(ctx_, 0, quality) != ascii::Esc) {
        const int first = s_.hasBlock() ? s_.blockFirst : 1;
        const int last = s_.hasBlock() ? s_.blockLast : s_.lastLine;
        bool ok = true;
        // The loop ends on a failed send or an abort. An abort leaves ok true, so the form feed
        // below still goes out and ejects the page begun; after a failed send nothing more is
        // sent. The job is closed in both cases.
        for (int n = first; n <= last && ok; ++n) {
            ok = sendText(ctx_, s_.text(n) + "\r\n");
            if (ok && checkAbort(ctx_)) break;
        }
        if (ok) sendText(ctx_, std::string(1, '\x0C'));
        endPrintJob(ctx_);
    }
    // A file chosen with Alt-F takes only the next print.
    p.destination.clear();
    // The mode goes back to Report even when the channel was not opened, so Notes mode does not
    // carry over into a later print.
    p.printMode = PrintMode::Report;
    afterWindow();
}

// The export file name typed after F: up to 8 capitals, digits and the characters DOS allows.
std::optional<std::string> askExportName(ProgramContext& ctx, const std::string& extension) {
    constexpr std::string_view PROMPT = "EXPORT file name: ";
    const std::uint8_t attr = colourAttr(ctx, Role::BrightWhite, Role::Blue);
    for (;;) {
        putText(ctx, EXPORT_FIELD_ROW, EXPORT_FIELD_COL,
                std::string(PROMPT) + std::string(8, ' ') + extension,
                colourAttr(ctx, Role::BrightWhite, Role::Cyan));
        std::string name;
        locate(ctx, EXPORT_FIELD_ROW, EXPORT_FIELD_COL + static_cast<int>(PROMPT.size()));
        const FieldResult typed = editField(ctx, static_cast<int>(EXPORT_NAME_WIDTH), attr, name);
        showCursor(ctx, false);
        if (typed.endKey.ascii == ascii::Esc) return std::nullopt;
        // Capitals are made before the check, so "notes1" is accepted as "NOTES1" and returned
        // with the extension added. A name that fails is refused with a beep and the loop starts
        // over with an empty field.
        name = upperCase(trimText(name));
        const bool valid = !name.empty() && name.size() <= EXPORT_NAME_WIDTH &&
                           std::all_of(name.begin(), name.end(), [](char c) {
                               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                      EXPORT_CHARACTERS.find(c) != std::string_view::npos;
                           });
        if (valid) return name + extension;
        beep(ctx, false);
    }
}

// Copies the marked block or the whole text to a plain text file. Exporting the whole text also
// erases it on the screen, while exporting a block leaves the text as it is.
void EditorScreen::exportNotes() {
    if (isLessonPlan(s_)) {
        errorBox(ctx_, {"Export N/A in Lesson Planner"});
        afterWindow();
        return;
    }
    const bool block = s_.hasBlock();
    std::string exportFile = doc_.exportFile;
    showCursor(ctx_, false);
    bool go = false;
    // One pass shows the box with the current file name. F ends the pass with asking still true,
    // so the box is built again with the new name, or with the old one if Esc was pressed at the
    // name field.
    for (bool asking = true; asking;) {
        const std::string first = std::string("EXPORT will copy ") +
                                  (block ? "MARKED" : "the Notes") + " data on " + doc_.entryName;
        const std::string second = "to an unencrypted ASCII text file named " + exportFile + ".";
        const std::string third =
            block ? "  The notes on screen and in the Notes file will be not be affected "
                  : "The notes on screen will be erased but will remain in the Notes file";
        const std::string fourth = block
                                       ? "by exporting the marked block of data."
                                       : "(" + doc_.notesFile + ") until you save the file again.";
        BoxOnScreen box =
            dialogueBox(ctx_, "Export Notes Data", Role::BrightWhite, Role::Cyan,
                        {first, second, third, fourth,
                         "Press Enter to continue, F to specify another export file, or Esc."});
        for (;;) {
            const Key key = readKey(ctx_, true);
            if (key.ascii == ascii::Esc) {
                asking = false;
                break;
            }
            if (key.ascii == ascii::Enter) {
                go = true;
                asking = false;
                break;
            }
            if (key.ascii == 'F') {
                if (std::optional<std::string> name = askExportName(ctx_, doc_.exportExtension))
                    exportFile = *name;
                break;
            }
            beep(ctx_, false);
        }
    }
    if (go) {
        const int first = block ? s_.blockFirst : 1;
        const int last = block ? s_.blockLast : s_.lastLine;
        std::vector<std::string> lines(s_.lines.begin() + (first - 1), s_.lines.begin() + last);
        // The order of the test matters: the text is erased only after the export has reported
        // success, so a refused or failed export leaves the notes on the screen.
        if (exportNotesLines(ctx_, doc_.notesFile, exportFile, lines) && !block)
            eraseForExport(s_, doc_.line1, doc_.line2);
    }
    afterWindow();
}

void EditorScreen::help() {
    const bool lesson = isLessonPlan(s_);
    // The codes 0x19 and 0x18 are the down and up arrows of the DOS character set, matching
    // Shift-Down and Shift-Up in inputOf. The Alt keys are named instead where the keyboard does
    // not report shift.
    std::vector<std::string> lines{
        "Ctrl-Home: Top of doc't.  Ctrl-End: End of doc't.",
        "Home/F7: Start of line.   End/F8: End of line.  ",
        "PgUp/PgDn: Page up/down.     Alt-K: Dial a number.",
        "Del: Delete right.     Alt-D: Delete to EOL.",
        "Ins: Insert/Overstrike.  Tab: Tab 4 spaces.",
        ctx_.keyboard().reportsShift()
            ? std::string("Shift-") + '\x19' + ": Mark block.     Shift-" + '\x18' +
                  ": Unmark block."
            : std::string("Alt-M: Mark block.       Alt-U: Unmark block."),
        "Backspace: Delete text left OR delete marked block.",
        "Alt-C: Class stats.",
        s_.kind == EditorKind::StudentNotes ? "Alt-X: Attendance." : "Alt-H/F1: Help screen.",
        "Alt-F: Print to file."};
    if (lesson) lines.push_back("Alt-O: Override edit-lock on lines 1 & 2.");
    showCursor(ctx_, false);
    const std::string title = std::string(lesson ? "Lesson Planner" : "Notes") + " Editing Keys";
    std::size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, l.size());
    // Six more columns than the longest line leave three on either side of the text. For a longest
    // line of 51 the width is 57 and the box covers columns 13 to 69; ten lines put its top at row
    // 19 and its bottom at row 30.
    const int width = static_cast<int>(longest) + 6;
    const int left = 41 - width / 2;
    const int top = 25 - static_cast<int>(lines.size()) / 2 - 1;
    fillRectangle(ctx_, Role::Cyan, top, left, top + static_cast<int>(lines.size()) + 1,
                  left + width - 1);
    const std::uint8_t attr = colourAttr(ctx_, Role::Black, Role::Cyan);
    const std::string head = "[" + title + "]";
    putText(ctx_, top, left + (width - static_cast<int>(head.size())) / 2, head,
            colourAttr(ctx_, Role::Yellow, Role::Cyan));
    for (std::size_t i = 0; i < lines.size(); ++i)
        putText(ctx_, top + 1 + static_cast<int>(i), left + 3, lines[i], attr);
    waitKey(ctx_);
    afterWindow();
}

// Runs after applyEditorKey has switched the lock, so editLock is the new state. The message
// speaks of the override, the opposite of the lock: lock on reads as override OFF.
void EditorScreen::lockSwitched() {
    {
        BoxOnScreen box =
            dialogueBox(ctx_, "", s_.editLock ? Role::LightMagenta : Role::Yellow, Role::Blue,
                        {std::string("Edit-lock override ") + (s_.editLock ? "OFF" : "ON")});
        sound(ctx_, LOCK_HERTZ, 1);
        delayTicks(ctx_, LOCK_SHOW_TICKS);
    }
    afterWindow();
}

// The dialer with the empty number dials the text from the cursor on.
void EditorScreen::dial() {
    autoDial(ctx_, "");
    afterWindow();
}

void EditorScreen::run() {
    clearScreen(ctx_, colourAttr(ctx_, Role::LightCyan, Role::Blue));
    drawAll();
    for (;;) {
        const Pressed pressed = nextKey();
        // Must follow nextKey as a statement of its own, so that the queue is tested after the
        // current key has left it. If "HELLO" arrives in one burst, the first four letters are
        // marked as having keys behind them and the O is not.
        const EditorInput input = inputOf(pressed, !ahead_.empty());
        switch (applyEditorKey(s_, input)) {
            case EditorAction::Changed:
            case EditorAction::Moved:
            case EditorAction::Ignored:
                break;
            case EditorAction::Click:
                sound(ctx_, CLICK_HERTZ, 1);
                break;
            case EditorAction::Refused:
                beep(ctx_, false);
                break;
            case EditorAction::AskDeleteBlock:
                askDeleteBlock();
                break;
            case EditorAction::Save:
                // The result is not needed here: a failed save leaves the text marked as changed
                // and editing goes on.
                save();
                break;
            case EditorAction::Quit:
                if (quit()) {
                    showCursor(ctx_, false);
                    return;
                }
                break;
            case EditorAction::Print:
                print();
                break;
            case EditorAction::Export:
                exportNotes();
                break;
            case EditorAction::PrintToFile:
                showCursor(ctx_, false);
                // Notes mode is set only while the name is asked. A Failed mode afterwards drops
                // the destination, so the next print goes to the printer; otherwise the
                // destination stays for print to use and clear.
                ctx_.print.printMode = PrintMode::Notes;
                askPrintFile(ctx_, PrintMode::Notes);
                if (ctx_.print.printMode == PrintMode::Failed) ctx_.print.destination.clear();
                ctx_.print.printMode = PrintMode::Report;
                afterWindow();
                break;
            case EditorAction::ClassStats:
                showCursor(ctx_, false);
                showClassStats(ctx_);
                afterWindow();
                break;
            case EditorAction::Attendance:
                showCursor(ctx_, false);
                // The callback is optional; without one the key merely redraws the screen.
                if (doc_.attendance) doc_.attendance();
                afterWindow();
                break;
            case EditorAction::Dial:
                dial();
                break;
            case EditorAction::LockSwitched:
                lockSwitched();
                break;
            case EditorAction::Help:
                help();
                break;
        }
        // The keys of a paste are drawn once they are all in.
        if (ahead_.empty()) {
            drawText();
            drawPosition();
            placeCursor();
        }
    }
}

}  // namespace

// Returns when the user leaves the editor. Changes the user chose not to save are still in the
// caller's state, with its changed flag set.
void editText(ProgramContext& ctx, const EditorDocument& doc, TextEditorState& state) {
    EditorScreen(ctx, doc, state).run();
}

// Enter gives true and Esc false; other keys beep and the wait goes on. The cursor is left hidden
// on return, so a caller that needs it must show it again.
bool confirmGoAhead(ProgramContext& ctx, Role fg, Role bg,
                    std::initializer_list<std::string_view> lines) {
    BoxOnScreen box = dialogueBox(ctx, "", fg, bg, lines);
    showCursor(ctx, false);
    for (;;) {
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Enter) return true;
        if (key.ascii == ascii::Esc) return false;
        beep(ctx, false);
    }
}

}  // namespace svnx
