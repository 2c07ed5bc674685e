/*
 * Exchanges the item under the cursor with another one in the same list. planPosition decides from
 * the navigation, the key and two facts about the class; every outcome but Move ends with at most
 * a tone or a box, before anything is changed. For a Move the cursor travels first, then the
 * record is changed, and then only the lines concerned are drawn.
 */
#include "edit/positioning_command.h"

#include "edit/edit_painter.h"
#include "edit/edit_session.h"
#include "logic/edit/offline_students.h"
#include "logic/text/text_helpers.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// A date of blanks counts as missing, and a class without tests counts as fully dated.
bool everyTestDated(const ClassRecord& record) {
    for (int t = 1; t <= record.testCount; ++t)
        if (trimText(record.tests[t].date).empty()) return false;
    return true;
}

}  // namespace

void positionItem(EditSession& s, PositionKey key) {
    ProgramContext& ctx = s.context();
    ClassRecord& record = ctx.classRecord;
    const PositionFacts facts{clipboardHoldsStudentOf(ctx.clipboard, record),
                              everyTestDated(record)};
    const PositionPlan plan = planPosition(s.navigation(), key, facts);
    switch (plan.outcome) {
        case PositionOutcome::Nothing:
            return;
        case PositionOutcome::ErrorTone:
            beep(ctx, false);
            return;
        case PositionOutcome::ClipboardRefusal:
            errorBox(ctx, {CLIPBOARD_REFUSAL_1, CLIPBOARD_REFUSAL_2});
            return;
        case PositionOutcome::DatesRefusal:
            errorBox(ctx, {DATES_REFUSAL});
            return;
        case PositionOutcome::Move:
            break;
    }
    for (int i = 0; i < plan.steps; ++i) s.apply(plan.move);

    const EditNavigation& nav = s.navigation();
    const EditScreen screen = nav.screen;
    if (screen == EditScreen::Student)
        exchangeTests(record, plan.from, plan.to);
    else
        exchangeStudents(record, plan.from, plan.to);
    // Both lines are drawn from the exchanged record, and the cursor after them so that they
    // cannot cover it.
    drawLine(ctx, nav, screen, plan.from);
    drawLine(ctx, nav, screen, plan.to);
    drawCursor(ctx, nav, screen, true);
    // The other screen shows one of the two in its header: it follows in its own page.
    const int current = screen == EditScreen::Student ? nav.currentTest : nav.currentStudent;
    if (current == plan.from || current == plan.to) {
        const EditScreen other = otherScreen(screen);
        drawHeader(ctx, nav, other);
        drawAllLines(ctx, nav, other);
        drawCursor(ctx, nav, other, true);
    }
}

}  // namespace svnx
