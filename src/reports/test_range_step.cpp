// The test range step: all tests, or a range marked with the space bar on the test list of the
// Student screen.
#include <string>

#include "logic/edit/edit_layout.h"
#include "logic/reports/report_option_rules.h"
#include "logic/text/text_helpers.h"
#include "reports/report_option_steps.h"
#include "reports/report_step_screen.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int PICK_PROMPT_ROW = 2;
constexpr int BAR_WIDTH = 36;
constexpr std::uint8_t MARK = 0x10;  // the right-pointing triangle
// Far enough right to clear the question: "Print all tests?" takes columns 5 to 20 and its prompt
// starts at 22.
constexpr int PER_PAGE_COL = 40;
constexpr std::string_view FIRST_PROMPT = "Select beginning of range and press the space bar.";
constexpr std::string_view SECOND_PROMPT = "Now select end of range and press the space bar.";

// Enter has no meaning on this list, so pressing it only beeps; the space bar marks both ends.
constexpr KeyBinding<RangeKey> RANGE_KEYS[] = {
    {{0, scan::Down}, RangeKey::Down},   {{0, scan::Up}, RangeKey::Up},
    {{0, scan::Right}, RangeKey::Right}, {{0, scan::Left}, RangeKey::Left},
    {{' ', 0}, RangeKey::Mark},          {{ascii::Esc, 0}, RangeKey::Cancel},
};

std::optional<RangeKey> rangeKeyOf(Key key) {
    return KeyMap(RANGE_KEYS).find(key);
}

std::string_view testsPerPage(ReportItem item) {
    if (item == ReportItem::Gradebook1) return "(9 tests per page)";
    if (item == ReportItem::Gradebook2) return "(14 tests per page)";
    // The empty text tells askTestRange to show no note.
    return {};
}

void showPickPrompt(ProgramContext& ctx, std::string_view text) {
    clearWindow(ctx, PICK_PROMPT_ROW, 2, PICK_PROMPT_ROW, 79, 0, Role::Blue);
    stepLine(ctx, PICK_PROMPT_ROW, text);
}

// Changes only the colours of the cells, so the test's name stays as the restored page shows it. A
// mark, one column to the left, is outside the bar and is not touched.
void drawBar(ProgramContext& ctx, int entry, bool on) {
    const CellPosition at = listCellPosition(entry);
    ScreenGrid& grid = drawTarget(ctx);
    const std::uint8_t attr =
        on ? colourAttr(ctx, Role::Black, Role::White) : colourAttr(ctx, Role::White, Role::Blue);
    for (int col = at.col; col < at.col + BAR_WIDTH; ++col) grid.at(at.row, col).attr = attr;
}

void drawMark(ProgramContext& ctx, int entry) {
    const CellPosition at = listCellPosition(entry);
    putText(ctx, at.row, at.col - 1, std::string(1, static_cast<char>(MARK)),
            colourAttr(ctx, Role::Yellow, Role::Blue));
}

// The Student screen's test list with its header rows blanked for the prompts. False when the
// teacher pressed Esc (the step starts again).
bool pickRange(ProgramContext& ctx, const ReportJob& job, TestRange& range) {
    // Bringing the page back on every call also removes the marks of an earlier try.
    restoreScreen(ctx, pageOf(EditScreen::Student));
    clearWindow(ctx, 2, 2, 3, 79, 0, Role::Blue);
    drawTitle(ctx, job.reportName, Role::BrightWhite);
    invalidateClock(ctx);
    showClock(ctx);
    // The first press of the space bar marks the start and changes the prompt; the second marks
    // the end and finishes. The range is written only then, so after a false return the caller
    // must not use it.
    TestRangePick pick{ctx.classRecord.testCount, 1, 0, 0};
    showPickPrompt(ctx, FIRST_PROMPT);
    for (;;) {
        drawBar(ctx, pick.highlighted, true);
        const Key key = readKey(ctx, false);
        const std::optional<RangeKey> move = rangeKeyOf(key);
        if (!move) {
            beep(ctx, false);
            continue;
        }
        // The bar comes off before applyKey can move pick.highlighted; the top of the loop draws
        // it again at the new place.
        drawBar(ctx, pick.highlighted, false);
        switch (applyKey(pick, *move)) {
            case RangeStep::Moved:
                break;
            case RangeStep::StartMarked:
                drawMark(ctx, pick.start);
                click(ctx);
                showPickPrompt(ctx, SECOND_PROMPT);
                break;
            case RangeStep::EndMarked:
                drawMark(ctx, pick.end);
                click(ctx);
                range = markedRange(pick);
                return true;
            case RangeStep::Restart:
                return false;
        }
    }
}

std::string testName(const ProgramContext& ctx, int test) {
    // Trailing blanks in the stored name would leave a gap in the middle of the question.
    return trimTrailingBlanks(ctx.classRecord.tests[test].name);
}

}  // namespace

// Loops until the teacher accepts all tests or a marked range, or presses Esc at the first
// question. Esc on the list, Esc at the confirmation and a No all lead back to that question. The
// job's range is written only on acceptance, so giving up leaves the earlier one in place.
std::uint8_t askTestRange(ProgramContext& ctx, ReportJob& job) {
    for (;;) {
        clearStepScreen(ctx, job);
        const std::string_view perPage = testsPerPage(job.reportNumber);
        if (!perPage.empty())
            putText(ctx, STEP_QUESTION_ROW, PER_PAGE_COL, perPage,
                    colourAttr(ctx, Role::White, Role::Blue));
        bool all = true;
        const std::uint8_t key = askYesNoStep(ctx, STEP_QUESTION_ROW, "Print all tests?", all);
        if (key == ascii::Esc) return key;
        if (all) {
            job.firstTest = 1;
            job.lastTest = ctx.classRecord.testCount;
            return key;
        }
        TestRange range;
        if (!pickRange(ctx, job, range)) continue;
        const std::string question = "Print from " + testName(ctx, range.first) + " to " +
                                     testName(ctx, range.last) + " (" +
                                     std::to_string(range.count()) + ")?";
        // The confirmation takes over the row of the picking prompt, which is blanked first so
        // that no end of it shows past a shorter question. The list stays on the screen with the
        // marked tests in view.
        clearWindow(ctx, PICK_PROMPT_ROW, 2, PICK_PROMPT_ROW, 79, 0, Role::Blue);
        bool yes = true;
        const std::uint8_t answer = askYesNoStep(ctx, PICK_PROMPT_ROW, question, yes);
        if (answer == ascii::Esc || !yes) continue;
        job.firstTest = range.first;
        job.lastTest = range.last;
        return answer;
    }
}

}  // namespace svnx
