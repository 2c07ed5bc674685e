/*
 * Draws the common parts of a report's option steps and reads their simple answers. A step clears
 * the screen first, then puts its question on a row; the column stepLine returns decides where the
 * answer prompt goes. The functions keep no state of their own, and the print position lives in
 * the program context.
 */
#include "reports/report_step_screen.h"

#include "logic/text/text_helpers.h"
#include "toolkit/toolkit.h"

namespace svnx {

void drawReportTitle(ProgramContext& ctx, std::string_view title) {
    drawScreenFrame(ctx, 3, Role::White);
    drawTitle(ctx, title, Role::BrightWhite);
    invalidateClock(ctx);
    showClock(ctx);
}

void clearStepScreen(ProgramContext& ctx, const ReportJob& job) {
    clearWorkArea(ctx);
    drawReportTitle(ctx, job.reportName);
}

int stepLine(ProgramContext& ctx, int row, std::string_view text) {
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, row, STEP_TEXT_COL - 2);
    printBullet(ctx);
    // Set again so that the text does not depend on the colour the bullet leaves behind.
    setColour(ctx, Role::White, Role::Blue);
    print(ctx, text);
    return ctx.toolkit.printCol;
}

std::uint8_t askYesNoStep(ProgramContext& ctx, int row, std::string_view question, bool& yes) {
    const int col = stepLine(ctx, row, question);
    locate(ctx, row, col + 1);
    return askYesNo(ctx, yes, Role::Blue, Role::Red);
}

std::optional<std::string> typeStepField(ProgramContext& ctx, int row, int col, int width) {
    const std::uint8_t attr = colourAttr(ctx, Role::BrightWhite, Role::Red);
    for (;;) {
        std::string text;
        locate(ctx, row, col);
        const FieldResult typed = editField(ctx, width, attr, text);
        showCursor(ctx, false);
        if (typed.endKey.ascii == ascii::Esc) {
            if (!trimText(text).empty()) continue;
            return std::nullopt;
        }
        // Any other ending key falls through to another pass, which begins with an empty text.
        if (typed.endKey.ascii == ascii::Enter) return text;
    }
}

}  // namespace svnx
