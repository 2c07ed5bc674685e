// The short option steps: student number, attendance figures, grade format, signature line,
// quality and copies.
#include "reports/report_option_steps.h"

#include <array>

#include "logic/reports/report_option_rules.h"
#include "logic/text/text_helpers.h"
#include "reports/report_step_screen.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int FIGURES_ROW = 5;
constexpr int FIGURES_COL = 4;
constexpr std::string_view FIGURES_LINE =
    "Days absent:  Yes  No    Unauth'd abs:             Times Late:          ";
// The prompts start two columns past their colons. The line begins in column 4 and "Days absent:"
// has 12 characters, so 4 + 12 + 2 = 18; the others follow at 29 + 13 + 2 = 44 and 55 + 11 + 2 =
// 68. Changing FIGURES_LINE means working these out again.
constexpr std::array<int, 3> FIGURE_PROMPT_COLS{18, 44, 68};
constexpr int GRADE_MENU_ROW = 4;  // items from row 5
constexpr int GRADE_MENU_COL = 9;
// Wide enough to wipe the digits of a longer number when the count goes down, as from 10 to 9.
constexpr int COPIES_WIDTH = 4;

constexpr KeyBinding<CopiesKey> COPIES_KEYS[] = {{{0, scan::Right}, CopiesKey::More},
                                                 {{0, scan::Left}, CopiesKey::Fewer}};

}  // namespace

std::uint8_t askStudentNumber(ProgramContext& ctx, ReportJob& job) {
    clearStepScreen(ctx, job);
    bool yes = false;
    const std::uint8_t key =
        askYesNoStep(ctx, STEP_QUESTION_ROW, "Print Student Number instead of Name?", yes);
    // Esc leaves an earlier answer in place, but the question itself starts at No on each visit.
    if (key != ascii::Esc) job.useStudentNumber = yes;
    return key;
}

std::uint8_t askAttendanceFigures(ProgramContext& ctx, ReportJob& job) {
    for (;;) {
        clearStepScreen(ctx, job);
        stepLine(ctx, STEP_QUESTION_ROW,
                 "Include these attendance figures? (press Enter to accept default):");
        putText(ctx, FIGURES_ROW, FIGURES_COL, FIGURES_LINE,
                colourAttr(ctx, Role::White, Role::Blue));
        // Made anew on a restart, so answers given before Esc are dropped and the three prompts
        // offer Yes again.
        std::array<bool, 3> include{true, true, true};
        std::uint8_t key = ascii::Enter;
        std::size_t i = 0;
        for (; i < include.size(); ++i) {
            locate(ctx, FIGURES_ROW, FIGURE_PROMPT_COLS[i]);
            key = askYesNo(ctx, include[i], Role::Blue, Role::Red);
            if (key == ascii::Esc) break;
        }
        if (key == ascii::Esc) {
            if (i == 0) return key;
            continue;  // a later prompt starts the step again
        }
        // The three answers are stored together after the last prompt, so the job does not end up
        // with half a set.
        job.showAbsences = include[0];
        job.showUnauthorised = include[1];
        job.showLates = include[2];
        return key;
    }
}

std::uint8_t askGradeFormat(ProgramContext& ctx, ReportJob& job) {
    clearStepScreen(ctx, job);
    stepLine(ctx, STEP_QUESTION_ROW, "Select the grade format you want to print:");
    setListItems(ctx, {"Numeric grade.", "Letter grade.", "Both numeric and letter."});
    MenuOptions o;
    // The cursor starts on the format already in the job, one less than the mode, so a teacher who
    // steps back finds the earlier choice.
    o.mode = static_cast<int>(job.gradeFormat) + 1;
    o.firstRow = GRADE_MENU_ROW;
    o.textColumn = GRADE_MENU_COL;
    for (;;) {
        const MenuResult chosen = verticalMenu(ctx, o);
        if (chosen.item != 0) {
            // The item number becomes the enum value: item 2, "Letter grade.", is stored as
            // GradeFormat 2. The list above and the enum must keep the same order.
            job.gradeFormat = static_cast<GradeFormat>(chosen.item);
            return ascii::Enter;
        }
        if (chosen.key.ascii == ascii::Esc) return ascii::Esc;
        beep(ctx, false);  // a key that ended the menu without a choice
    }
}

std::uint8_t askSignatureLine(ProgramContext& ctx, ReportJob& job) {
    clearStepScreen(ctx, job);
    bool yes = true;
    const std::uint8_t key =
        askYesNoStep(ctx, STEP_QUESTION_ROW, "Include Parent/Guardian signature line?", yes);
    // The text is made here from the printer's codes. No stores an empty text, which also removes
    // a line chosen on an earlier pass through this step.
    if (key != ascii::Esc)
        job.signatureLine = yes ? signatureLineText(ctx.setup.printerCodes) : std::string();
    return key;
}

std::uint8_t askQuality(ProgramContext& ctx, ReportJob& job) {
    clearStepScreen(ctx, job);
    bool yes = false;
    const std::uint8_t key =
        askYesNoStep(ctx, STEP_QUESTION_ROW, "Print in Near Letter Quality (NLQ)?", yes);
    // Both answers are written, so No also takes back a near letter choice made earlier.
    if (key != ascii::Esc) job.quality = yes ? PrintQuality::NearLetter : PrintQuality::Draft;
    return key;
}

std::uint8_t askCopies(ProgramContext& ctx, ReportJob& job) {
    clearStepScreen(ctx, job);
    // Works on a copy that starts from the job's count: a second visit shows the number chosen
    // before, and Esc discards changes made since.
    CopiesCount count{job.copies};
    // stepLine gives back the column where the number goes, so the prompt can be reworded without
    // touching a constant.
    const int col = stepLine(ctx, STEP_QUESTION_ROW, "Number of copies: ");
    const std::uint8_t shown = colourAttr(ctx, Role::BrightWhite, Role::Blue);
    for (;;) {
        putText(ctx, STEP_QUESTION_ROW, col, padRight(std::to_string(count.copies), COPIES_WIDTH),
                shown);
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Enter || key.ascii == ascii::Esc) {
            click(ctx);
            if (key.ascii == ascii::Enter) job.copies = count.copies;
            return key.ascii;
        }
        // Only the two arrows change the count; its limits are left to applyKey, and other keys
        // beep.
        if (const auto change = KeyMap(COPIES_KEYS).find(key))
            applyKey(count, *change);
        else
            beep(ctx, false);
    }
}

}  // namespace svnx
