// The comment screen: for each chosen student in turn, four comments picked from the stock
// list of the comment bank (two pages of 60) with the arrow keys and the space bar, typed in,
// or left empty with Enter.
#include <string>

#include "logic/reports/report_menu_rules.h"
#include "logic/text/line_edit.h"
#include "logic/text/text_helpers.h"
#include "reports/student_report_steps.h"
#include "toolkit/boxes.h"
#include "toolkit/key_map.h"
#include "toolkit/line_keys.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int REMAINING_ROW = 2;
constexpr int HELP_ROW = 3;
constexpr int RULE_ROW = 4;
constexpr int LIST_TOP = 5;
constexpr int LIST_BOTTOM = 34;
constexpr int STUDENT_ROW = 36;
constexpr int FIRST_SLOT_ROW = 38;  // slots on rows 38, 40, 42 and 44
constexpr int SLOT_LABEL_COL = 3;
constexpr int SLOT_FIELD_COL = 15;
constexpr int PAGE_TEXT_COL = 54;
constexpr int BOX_ROW = 38;
constexpr int BOX_COL = 71;
constexpr int SCREEN_WIDTH = 78;  // columns 2..79
constexpr int FIELD_WIDTH = static_cast<int>(COMMENT_WIDTH);
constexpr std::string_view HELP_TEXT =
    "\x1b\x18\x19\x1a keys/spacebar=select comment, Enter=no comment, or type in a comment.";
constexpr std::string_view PAGE_TEXT = "Pg Up or Pg Dn \xcd\xcd\x10 Page ";
constexpr std::string_view START_OVER_BOX[] = {"  Press  ", "<Esc> to ", "  start  ", "  over.  "};
constexpr std::string_view NEXT_STUDENT_BOX[] = {"  Press  ", " <Enter> ", " for next",
                                                 " student."};
constexpr std::string_view LOST_LINE = "[Tagged comments will be lost] ";
constexpr int EXIT_QUESTION_ROW = 25;

// PgUp, F9 and Tab go forward a page, PgDn and F10 go back. Keys without a character are matched
// by scan code with ascii 0, Tab by its character.
constexpr KeyBinding<CommentKey> COMMENT_KEYS[] = {
    {{0, scan::Down}, CommentKey::Down},        {{0, scan::Up}, CommentKey::Up},
    {{0, scan::Left}, CommentKey::Left},        {{0, scan::Right}, CommentKey::Right},
    {{0, scan::PgUp}, CommentKey::NextPage},    {{0, scan::F9}, CommentKey::NextPage},
    {{ascii::Tab, 0}, CommentKey::NextPage},    {{0, scan::PgDn}, CommentKey::PreviousPage},
    {{0, scan::F10}, CommentKey::PreviousPage},
};

std::uint8_t plainAttr(ProgramContext& ctx) {
    return colourAttr(ctx, Role::White, Role::Blue);
}

// Slots count from 1 and lie two rows apart: slot 3 is on row 38 + 2 * 2 = 42.
int slotRow(int slot) {
    return FIRST_SLOT_ROW + 2 * (slot - 1);
}

// The two cleared windows leave out row 4, which the rule then fills from column 2 to 79.
void drawFrame(ProgramContext& ctx) {
    clearWindow(ctx, REMAINING_ROW, 2, HELP_ROW, 79, 0, Role::Blue);
    clearWindow(ctx, LIST_TOP, 2, 49, 79, 0, Role::Blue);
    putText(ctx, RULE_ROW, 2, std::string(SCREEN_WIDTH, '\xc4'), plainAttr(ctx));
    putText(ctx, HELP_ROW, 3, HELP_TEXT, plainAttr(ctx));
    for (int slot = 1; slot <= COMMENT_SLOTS; ++slot)
        putText(ctx, slotRow(slot), SLOT_LABEL_COL, "Comment #" + std::to_string(slot) + ": ",
                plainAttr(ctx));
}

void drawRemaining(ProgramContext& ctx, int remaining, int page) {
    clearWindow(ctx, REMAINING_ROW, 2, REMAINING_ROW, 79, 0, Role::Blue);
    putText(ctx, REMAINING_ROW, 3, "Students remaining: " + std::to_string(remaining),
            plainAttr(ctx));
    putText(ctx, REMAINING_ROW, PAGE_TEXT_COL, std::string(PAGE_TEXT) + std::to_string(page),
            plainAttr(ctx));
}

void drawListEntry(ProgramContext& ctx, const CommentCursor& cursor, int entry, bool on) {
    const ListCell at = commentListCell(entry);
    // Comment numbers run on across the pages: entry 5 of page 2 is 1 * 60 + 5 = 65. The number
    // indexes ctx.comments directly, so element 0 is not shown here.
    const int number = (cursor.page - 1) * COMMENTS_PER_PAGE + entry;
    const std::uint8_t attr = on ? cursorAttr(ctx) : plainAttr(ctx);
    putText(ctx, at.row, at.col,
            padRight(commentListText(ctx.comments[static_cast<std::size_t>(number)]),
                     COMMENT_LIST_WIDTH),
            attr);
}

// Draws the whole page unlit; tagStudent lights the cursor's entry just before it waits for a key.
void drawList(ProgramContext& ctx, const CommentCursor& cursor, int remaining) {
    for (int entry = 1; entry <= COMMENTS_PER_PAGE; ++entry)
        drawListEntry(ctx, cursor, entry, false);
    drawRemaining(ctx, remaining, cursor.page);
}

void drawStudentBar(ProgramContext& ctx, int student) {
    const StudentEntry& entry = ctx.classRecord.students[student];
    // The row is filled with solid blocks first, so the bar reaches column 79 however short the
    // text written over it.
    putText(ctx, STUDENT_ROW, 2, std::string(SCREEN_WIDTH, '\xdb'),
            colourAttr(ctx, Role::Cyan, Role::Blue));
    const std::string average = entry.average < 0 ? "*" : intText(entry.average);
    putText(ctx, STUDENT_ROW, 3,
            upperCase(entry.name) + "  Avg:" + average + "  Abs:" + intText(entry.absences) +
                "  Unauth'd abs:" + intText(entry.unauthorisedAbsences) +
                "  Lates:" + intText(entry.lates),
            colourAttr(ctx, Role::Black, Role::Cyan));
}

// Padding covers the underscores of the empty field, which would otherwise show after a short
// comment.
void drawSlot(ProgramContext& ctx, int slot, std::string_view text) {
    putText(ctx, slotRow(slot), SLOT_FIELD_COL, padRight(text, COMMENT_WIDTH),
            colourAttr(ctx, Role::BrightWhite, Role::Blue));
}

void drawEmptyField(ProgramContext& ctx, int slot) {
    putText(ctx, slotRow(slot), SLOT_FIELD_COL, std::string(COMMENT_WIDTH, '_'),
            colourAttr(ctx, Role::BrightWhite, Role::Blue));
}

// Both boxes use the same place, rows 38 to 41 and columns 71 to 79, so drawing one replaces the
// other. Their lines are nine characters wide to match clearBox.
void drawBox(ProgramContext& ctx, const std::string_view (&lines)[4]) {
    for (int i = 0; i < 4; ++i)
        putText(ctx, BOX_ROW + i, BOX_COL, lines[i], colourAttr(ctx, Role::Yellow, Role::Red));
}

void clearBox(ProgramContext& ctx) {
    clearWindow(ctx, BOX_ROW, BOX_COL, BOX_ROW + 3, BOX_COL + 8, 0, Role::Blue);
}

// The student's slots empty again, as at the start.
void startOver(ProgramContext& ctx, StudentComments& slots) {
    // Starts at the field column, so the "Comment #" labels stay.
    clearWindow(ctx, FIRST_SLOT_ROW, SLOT_FIELD_COL, slotRow(COMMENT_SLOTS), 79, 0, Role::Blue);
    clearBox(ctx);
    slots = StudentComments{};
}

// "Exit Progress Report?": true when the teacher answers Yes.
bool confirmExit(ProgramContext& ctx, const ReportJob& job) {
    const std::string question = "Exit " + reportName(reportMenuItem(job.reportNumber).text) +
                                 "?  Yes  No" +
                                 (job.reportNumber == ReportItem::Progress ? " " : "");
    BoxOnScreen box = informationBox(ctx, {question, LOST_LINE});
    const int longest = static_cast<int>(std::max(question.size(), LOST_LINE.size()));
    // Places the cursor where "  Yes  No" begins in the centred question, ready for askYesNo.
    locate(ctx, EXIT_QUESTION_ROW,
           centredBoxLineColumn(longest, static_cast<int>(question.size())) +
               static_cast<int>(question.find("  Yes  No")));
    bool yes = false;
    const std::uint8_t key = askYesNo(ctx, yes, Role::Black, Role::Red);
    box.close();
    // Esc counts as No, whatever askYesNo left in yes.
    return key != ascii::Esc && yes;
}

enum class Typing { Stored, Abandoned };

// A comment typed into the slot's field, starting with the key that began it. Enter stores it
// (trimmed; blanks only store no comment); Esc with text typed empties the field, Esc on an
// empty field gives up typing.
Typing typeComment(ProgramContext& ctx, int slot, const Key& first, std::string& stored) {
    const LineEditRules rules{FIELD_WIDTH, LineEditing::InPlace};
    LineEditState field = startLineEdit(rules);
    // The key that began the typing has been read already, so it goes in before the loop waits for
    // another.
    applyLineKey(field, rules, lineInputOf(first));
    const std::uint8_t attr = colourAttr(ctx, Role::BrightWhite, Role::Red);
    const int row = slotRow(slot);
    for (;;) {
        putText(ctx, row, SLOT_FIELD_COL, lineEditShown(field, rules, '_'), attr);
        locate(ctx, row, SLOT_FIELD_COL + lineEditCursor(field, rules));
        showCursor(ctx, true, field.insert ? CursorShape::Block : CursorShape::Underline);
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Enter) {
            showCursor(ctx, false);
            stored = typedComment(lineEditText(field, rules));
            return Typing::Stored;
        }
        if (key.ascii == ascii::Esc) {
            // Blanks count as nothing typed: after three spaces a single Esc gives up, while after
            // a word the first Esc only empties the field and the second gives up.
            if (trimText(lineEditText(field, rules)).empty()) {
                showCursor(ctx, false);
                return Typing::Abandoned;
            }
            field = startLineEdit(rules);
            continue;
        }
        if (applyLineKey(field, rules, lineInputOf(key)) == LineEditOutcome::Refused)
            beep(ctx, false);
    }
}

enum class StudentEnd { Next, AbandonReport };

// The four slots of one student.
StudentEnd tagStudent(ProgramContext& ctx, const ReportJob& job, CommentCursor& cursor,
                      int remaining, StudentComments& slots) {
    int slot = 1;
    slots = StudentComments{};
    for (;;) {
        // Past slot 4 the student is complete: Enter goes on, Esc clears all four slots and
        // returns to slot 1, and other keys change nothing.
        if (slot > COMMENT_SLOTS) {
            drawBox(ctx, NEXT_STUDENT_BOX);
            const Key key = readKey(ctx, false);
            click(ctx);
            if (key.ascii == ascii::Enter) {
                clearBox(ctx);
                return StudentEnd::Next;
            }
            if (key.ascii == ascii::Esc) {
                startOver(ctx, slots);
                slot = 1;
            }
            continue;
        }
        // Slot 1 has nothing to start over, and Esc there asks to leave the report instead.
        if (slot > 1) drawBox(ctx, START_OVER_BOX);
        drawEmptyField(ctx, slot);
        drawListEntry(ctx, cursor, cursor.entry, true);
        const Key key = readKey(ctx, false);
        // The light goes off before the key is acted on, because applyKey may move the cursor and
        // the old entry would then stay lit.
        drawListEntry(ctx, cursor, cursor.entry, false);

        // No value means that the key settled nothing and the slot is asked again; an empty string
        // is a settled choice of no comment and moves on to the next slot.
        std::optional<std::string> stored;
        if (const std::optional<CommentKey> move = KeyMap(COMMENT_KEYS).find(key)) {
            const int page = cursor.page;
            applyKey(cursor, *move);
            // Within a page no redraw is needed, since the loop lights the new entry on its next
            // turn.
            if (cursor.page != page) drawList(ctx, cursor, remaining);
        } else if (key.ascii == ' ') {
            // Space is tested before typed characters, so it takes the lit entry and cannot begin
            // a comment.
            click(ctx);
            stored =
                printableComment(ctx.comments[static_cast<std::size_t>(stockCommentAt(cursor))]);
        } else if (key.ascii == ascii::Enter) {
            click(ctx);
            stored = std::string();
        } else if (key.ascii != ascii::Esc && !key.extended() && startsTypedComment(key.ascii)) {
            std::string typed;
            if (typeComment(ctx, slot, key, typed) == Typing::Stored) {
                stored = typed;
            } else {
                // Abandoned means that Esc was pressed on an empty field, so it acts as Esc on the
                // slot itself: slot 1 asks to leave, a later slot starts the student over.
                drawEmptyField(ctx, slot);
                if (slot == 1) {
                    if (confirmExit(ctx, job)) return StudentEnd::AbandonReport;
                } else {
                    click(ctx);
                    startOver(ctx, slots);
                    slot = 1;
                }
            }
        } else if (key.ascii == ascii::Esc) {
            if (slot == 1) {
                if (confirmExit(ctx, job)) return StudentEnd::AbandonReport;
            } else {
                click(ctx);
                startOver(ctx, slots);
                slot = 1;
            }
        }
        if (stored) {
            // Slots count from 1 and the array from 0. Raising slot afterwards moves to the next
            // field, or past 4 to the closing prompt.
            slots[static_cast<std::size_t>(slot - 1)] = *stored;
            if (stored->empty())
                drawEmptyField(ctx, slot);
            else
                drawSlot(ctx, slot, *stored);
            ++slot;
        }
    }
}

}  // namespace

// Works through the selected students in record order, filling the element of comments that has
// the student's number. False means that the teacher left the report; true that all were done,
// also when none was selected.
bool tagComments(ProgramContext& ctx, const ReportJob& job, const StudentSelection& selection,
                 TaggedComments& comments) {
    drawFrame(ctx);
    // One cursor serves all the students, so each begins on the page and entry where the one
    // before ended.
    CommentCursor cursor;
    int remaining = selection.count;
    const int students = std::min<int>(ctx.classRecord.onlineCount, MAX_ONLINE);
    for (int s = 1; s <= students; ++s) {
        if (!selection.selected[static_cast<std::size_t>(s)]) continue;
        // Counted down before drawing, so the number leaves out the student on screen: with three
        // chosen the screen shows 2, 1 and 0 in turn.
        --remaining;
        drawList(ctx, cursor, remaining);
        drawStudentBar(ctx, s);
        startOver(ctx, comments[static_cast<std::size_t>(s)]);
        if (tagStudent(ctx, job, cursor, remaining, comments[static_cast<std::size_t>(s)]) ==
            StudentEnd::AbandonReport) {
            // Comments of students already finished go too, as the exit question warned.
            comments = TaggedComments{};
            return false;
        }
    }
    return true;
}

}  // namespace svnx
