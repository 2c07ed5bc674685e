#include "marks/change_letter_grade_format_screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "logic/marks/letter_grades.h"
#include "logic/text/text_helpers.h"
#include "toolkit/cell_editor.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::string_view TITLE = "Change Letter Grade Format";
constexpr char TRIANGLE = 16;
constexpr char UNFILLED = static_cast<char>(0xF9);     // "∙"
constexpr char DOUBLE_LINE = static_cast<char>(0xCD);  // "═"

// Rows and columns of the screen.
constexpr int TABLE_FIRST_ROW = 6;  // grade g is listed (and entered) on row g + 5
constexpr int TABLE_COL = 47;
constexpr int PASS_ROW = 6, PASS_MARKER_COL = 7, PASS_FIELD_COL = 30, PASS_FIELD_WIDTH = 3;
constexpr int PROMPT_COL = 6, PROMPT_LAST_COL = 45;
constexpr int SYMBOL_COL = 47, SYMBOL_WIDTH = 2;
constexpr int LOWER_COL = 52, LOWER_WIDTH = 3;  // grade 1 takes 3 digits, later grades 2

constexpr std::string_view INTRO_1 =
    "As many as 18 letter grades can be assigned, each consisting of one";
constexpr std::string_view INTRO_2 = "or two symbols.  Do you wish to change the current format?";
constexpr std::string_view PASS_PROMPT = "Enter a whole number from 0 - 100 and press Enter:";
constexpr std::string_view GRADES_HINT_1 =
    "Enter a zero at the last interval to indicate you have finished.";
constexpr std::string_view GRADES_HINT_2 = "Press Esc to back up a step.";
constexpr std::string_view SYMBOL_PROMPT = "   Enter 1 or 2 symbols and press Enter: ";
constexpr std::string_view LOWER_PROMPT = " Enter a lower boundary and press Enter:";

std::uint8_t textAttr(const ProgramContext& ctx) {
    return colourAttr(ctx, Role::White, Role::Blue);
}

// The in-place entry field: the cell editor on a field of `width` positions, starting empty.
// nullopt when the teacher cancels with Esc.
std::optional<std::string> readEntry(ProgramContext& ctx, int row, int col, int width,
                                     CellCharacters accepted) {
    CellEditorRequest request;
    request.row = row;
    request.col = col;
    request.width = width;
    request.accepted = accepted;
    const CellEditorResult result = editCell(ctx, request);
    if (result.cancelled) return std::nullopt;
    return result.text;
}

// A digits-only entry as a number (at most 3 digits, so it always fits).
int digitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

std::string numberText(int value) {
    return intText(static_cast<std::int16_t>(value));
}

// Step 1: the current format and the question whether to change it.
bool askToChange(ProgramContext& ctx) {
    const std::uint8_t normal = textAttr(ctx);
    clearWindow(ctx, 5, 4, 49, 79, 0, Role::Blue);
    const SetupRecord& setup = ctx.setup;
    const int count = std::clamp(setup.letterGradeCount, 0, MAX_LETTER_GRADES);
    for (int g = 1; g <= count; ++g) {
        const LetterGrade& grade = setup.letterGrades[g];
        putText(ctx, TABLE_FIRST_ROW + g - 1, TABLE_COL,
                padRight(grade.symbol, 4) + padLeft(numberText(grade.lower), 4) + " -" +
                    padLeft(numberText(grade.upper), 4),
                normal);
    }
    putText(ctx, PASS_ROW, PASS_MARKER_COL, std::string{DOUBLE_LINE, DOUBLE_LINE, TRIANGLE},
            colourAttr(ctx, Role::Yellow, Role::Blue));
    putText(ctx, PASS_ROW, PASS_MARKER_COL + 3,
            " Passing percentage: " + numberText(setup.passMark) + "%", normal);

    putText(ctx, 3, 4, std::string{TRIANGLE}, colourAttr(ctx, Role::LightCyan, Role::Blue));
    putText(ctx, 3, 5, " ", normal);
    putText(ctx, 3, 6, INTRO_1, normal);
    putText(ctx, 4, 6, INTRO_2, normal);
    locate(ctx, 4, 6 + static_cast<int>(INTRO_2.size()));
    bool yes = false;
    const std::uint8_t ending = askYesNo(ctx, yes, Role::Blue, Role::Red);
    return ending != ascii::Esc && yes;
}

// Step 2: the passing percentage, stored as soon as it is accepted. False when the teacher
// backs out with Esc.
bool enterPassMark(ProgramContext& ctx) {
    clearWindow(ctx, 3, 2, 4, 79, 0, Role::Blue);
    putText(ctx, 3, PROMPT_COL, PASS_PROMPT, textAttr(ctx));
    for (;;) {
        const std::optional<std::string> entry =
            readEntry(ctx, PASS_ROW, PASS_FIELD_COL, PASS_FIELD_WIDTH, DIGITS);
        if (!entry) return false;
        const int value = digitsValue(*entry);
        if (!isValidPassMark(value)) {
            beep(ctx, false);
            continue;
        }
        // Marked as changed so that the new pass mark is saved with the setup even when the
        // grade entry that follows is abandoned.
        if (ctx.setup.passMark != value) {
            ctx.setup.passMark = static_cast<std::int16_t>(value);
            ctx.setup.setupChanged = true;
        }
        return true;
    }
}

// The entry line of the grade being entered: prompt, empty symbol and lower-boundary fields,
// the upper boundary it reaches down from, and its number.
void drawGradeLine(ProgramContext& ctx, const LetterGradeDraft& draft) {
    const int g = draft.current;
    const std::string lowerField =
        g == 1 ? std::string(3, UNFILLED) : std::string{' ', UNFILLED, UNFILLED};
    const std::string line =
        std::string(SYMBOL_PROMPT) + std::string(SYMBOL_WIDTH, UNFILLED) + "   " + lowerField +
        " -" + padLeft(numberText(draftUpperBoundary(draft)), 4) + "      (" + numberText(g) + ")";
    putText(ctx, g + 5, PROMPT_COL, line, textAttr(ctx));
}

enum class LowerOutcome { Cancelled, NextGrade, Finished };

// Steps 3.3 to 3.5: the lower boundary of the current grade, asked again while it lies above
// the grade's upper boundary.
LowerOutcome readLowerBoundary(ProgramContext& ctx, LetterGradeDraft& draft) {
    const int g = draft.current;
    const int row = g + 5;
    putText(ctx, row, PROMPT_COL, LOWER_PROMPT, textAttr(ctx));
    const int col = g == 1 ? LOWER_COL : LOWER_COL + 1;
    const int width = g == 1 ? LOWER_WIDTH : LOWER_WIDTH - 1;
    for (;;) {
        const std::optional<std::string> entry = readEntry(ctx, row, col, width, DIGITS);
        if (!entry) return LowerOutcome::Cancelled;
        // The last possible grade always reaches down to 0.
        const int lower = g == MAX_LETTER_GRADES ? 0 : digitsValue(*entry);
        putText(ctx, row, LOWER_COL, padLeft(numberText(lower), LOWER_WIDTH), textAttr(ctx));
        switch (enterDraftLowerBoundary(draft, lower)) {
            case LowerBoundaryResult::Refused:
                beep(ctx, false);
                continue;
            case LowerBoundaryResult::NextGrade:
                clearWindow(ctx, row, PROMPT_COL, row, PROMPT_LAST_COL, 0, Role::Blue);
                return LowerOutcome::NextGrade;
            case LowerBoundaryResult::Finished:
                clearWindow(ctx, row, PROMPT_COL, row, PROMPT_LAST_COL, 0, Role::Blue);
                return LowerOutcome::Finished;
        }
    }
}

// Step 3: a new table, grade by grade from the top. It replaces the setup's table only when
// a lower boundary of 0 completes it; Esc on grade 1 leaves the old table in place.
void enterGrades(ProgramContext& ctx) {
    clearWindow(ctx, 3, PROMPT_COL, 49, 79, 0, Role::Blue);
    putText(ctx, 3, PROMPT_COL, GRADES_HINT_1, textAttr(ctx));
    putText(ctx, 4, PROMPT_COL, GRADES_HINT_2, textAttr(ctx));
    LetterGradeDraft draft = startLetterGradeDraft();
    for (;;) {
        const int row = draft.current + 5;
        drawGradeLine(ctx, draft);
        const std::optional<std::string> symbol =
            readEntry(ctx, row, SYMBOL_COL, SYMBOL_WIDTH, SCORE_CHARACTERS);
        if (!symbol) {
            if (!backUpDraft(draft)) return;
            clearWindow(ctx, row, PROMPT_COL, row, 79, 0, Role::Blue);
            continue;
        }
        enterDraftSymbol(draft, *symbol);
        switch (readLowerBoundary(ctx, draft)) {
            case LowerOutcome::Cancelled:  // back to the symbol of the same grade
            case LowerOutcome::NextGrade:
                break;
            case LowerOutcome::Finished:
                applyLetterGradeDraft(draft, ctx.setup);
                return;
        }
    }
}

}  // namespace

void changeLetterGradeFormat(ProgramContext& ctx) {
    clearWorkArea(ctx);
    drawTitle(ctx, TITLE, Role::LightRed);
    while (askToChange(ctx)) {
        if (enterPassMark(ctx)) enterGrades(ctx);
    }
}

}  // namespace svnx
