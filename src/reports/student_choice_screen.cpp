// Choosing the students of a progress report or an individual grade report: every student, or
// students marked with the space bar on the Test screen's student list.
#include <string>

#include "logic/edit/edit_layout.h"
#include "logic/reports/report_option_rules.h"
#include "logic/text/text_helpers.h"
#include "reports/report_step_screen.h"
#include "reports/student_report_steps.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int BAR_WIDTH = 37;
constexpr int LIST_TOP = 5;
constexpr int LIST_BOTTOM = 49;
constexpr char MARK = 0x10;  // the right-pointing triangle
// The sentence is broken inside a word across screen rows 2 and 3, so the two lines have to be
// changed together.
constexpr std::string_view PICK_LINE_1 =
    "Press the spacebar to select or deselect a student.  Press Enter when fin-";
constexpr std::string_view PICK_LINE_2 =
    "ished, or press Esc to exit to the Report selection menu.";

enum class PickKey { Down, Up, Right, Left, Toggle, Done };

constexpr KeyBinding<PickKey> PICK_KEYS[] = {
    {{0, scan::Down}, PickKey::Down},   {{0, scan::Up}, PickKey::Up},
    {{0, scan::Right}, PickKey::Right}, {{0, scan::Left}, PickKey::Left},
    {{' ', 0}, PickKey::Toggle},        {{ascii::Enter, 0}, PickKey::Done},
    {{ascii::Esc, 0}, PickKey::Done},
};

// The list moves as the test range's does: the same bar over two columns of 45.
RangeKey rangeKeyOf(PickKey key) {
    // Toggle and Done are dealt with in selectStudents before this is called, so the default
    // stands for Down alone.
    switch (key) {
        case PickKey::Up:
            return RangeKey::Up;
        case PickKey::Right:
            return RangeKey::Right;
        case PickKey::Left:
            return RangeKey::Left;
        default:
            return RangeKey::Down;
    }
}

// Redraws the name and its mark together. Padding the name to the bar's width colours the whole
// bar, and writing a blank for an unselected student erases an earlier mark. The mark's column
// lies outside the bar and keeps its own colours.
void drawEntry(ProgramContext& ctx, int student, bool highlighted, bool selected) {
    const CellPosition at = listCellPosition(student);
    const std::uint8_t attr = highlighted ? colourAttr(ctx, Role::Black, Role::White)
                                          : colourAttr(ctx, Role::White, Role::Blue);
    putText(ctx, at.row, at.col, padRight(ctx.classRecord.students[student].name, BAR_WIDTH), attr);
    putText(ctx, at.row, at.col - 1, std::string(1, selected ? MARK : ' '),
            colourAttr(ctx, Role::Yellow, Role::Blue));
}

// The Test screen with its list of online students, the marks beside the names blanked.
void drawStudentList(ProgramContext& ctx, const ReportJob& job) {
    // The saved page has to come back first, because everything after it is drawn over it.
    restoreScreen(ctx, pageOf(EditScreen::Test));
    clearWindow(ctx, 2, 2, 3, 79, 0, Role::Blue);
    clearWindow(ctx, LIST_TOP, 2, LIST_BOTTOM, 79, 0, Role::Blue);
    drawTitle(ctx, job.reportName, Role::BrightWhite);
    invalidateClock(ctx);
    showClock(ctx);
    stepLine(ctx, 2, PICK_LINE_1);
    putText(ctx, 3, STEP_TEXT_COL, PICK_LINE_2, colourAttr(ctx, Role::White, Role::Blue));
    for (int s = 1; s <= ctx.classRecord.onlineCount; ++s) drawEntry(ctx, s, false, false);
}

}  // namespace

// Enter and Esc both end the list, and the key is returned so that the caller can tell them apart.
// Enter with nobody marked returns an empty selection, which the caller has to check for. Esc on
// the first question leaves the selection untouched.
std::uint8_t selectStudents(ProgramContext& ctx, const ReportJob& job,
                            StudentSelection& selection) {
    clearStepScreen(ctx, job);
    bool every = true;
    const std::uint8_t key =
        askYesNoStep(ctx, STEP_QUESTION_ROW, "Print a report for every student?", every);
    if (key == ascii::Esc) return key;
    if (every) {
        selection = everyStudent(ctx.classRecord.onlineCount);
        return key;
    }
    // Starts with nobody marked, dropping the marks of an earlier pass, to agree with the list
    // that is drawn unmarked.
    selection = StudentSelection{};
    drawStudentList(ctx, job);
    // The test range's picker is borrowed only to move the bar; the marks themselves are kept in
    // the selection.
    TestRangePick pick{ctx.classRecord.onlineCount, 1, 0, 0};
    for (;;) {
        // Looks at the selection when called, so the redraw at the top of the next pass shows a
        // toggle at once.
        const auto selectedNow = [&](int s) {
            return selection.selected[static_cast<std::size_t>(s)];
        };
        drawEntry(ctx, pick.highlighted, true, selectedNow(pick.highlighted));
        const Key typed = readKey(ctx, false);
        const std::optional<PickKey> meaning = KeyMap(PICK_KEYS).find(typed);
        if (!meaning) {
            beep(ctx, false);
            continue;
        }
        if (*meaning == PickKey::Done) {
            click(ctx);
            return typed.ascii;
        }
        if (*meaning == PickKey::Toggle) {
            click(ctx);
            toggleStudent(selection, pick.highlighted);
            continue;
        }
        // The bar comes off the old entry before the move; afterwards pick.highlighted may name
        // another one and the old bar would stay on the screen.
        drawEntry(ctx, pick.highlighted, false, selectedNow(pick.highlighted));
        applyKey(pick, rangeKeyOf(*meaning));
    }
}

}  // namespace svnx
