// "Change Trend Period": the period a trend is based on, moved with the arrow keys.
#include <string>

#include "edit/class_options.h"
#include "logic/edit/class_options.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Row and column must match the gap that the box's first line leaves before "test(s)".
constexpr int NUMBER_ROW = 25;
constexpr int NUMBER_LAST_COL = 55;  // the period's last digit

// Arrows are recognised by scan code, and only on extended keys, so an ordinary character that
// shares a scan code is not taken for an arrow.
TrendPeriodKey trendKey(const Key& key) {
    if (key.ascii == ascii::Enter) return TrendPeriodKey::Enter;
    if (key.ascii == ascii::Esc) return TrendPeriodKey::Esc;
    if (key.extended() && key.scan == scan::Left) return TrendPeriodKey::Left;
    if (key.extended() && key.scan == scan::Right) return TrendPeriodKey::Right;
    return TrendPeriodKey::Other;
}

void showPeriod(ProgramContext& ctx, int period) {
    // A blank before the number wipes a second digit that is no longer there.
    const std::string text = " " + std::to_string(period);
    // The start is counted back from the last digit: " 9" starts in column 54 and " 12" in column
    // 53, and both end in column 55.
    putText(ctx, NUMBER_ROW, NUMBER_LAST_COL - static_cast<int>(text.size()) + 1, text,
            colourAttr(ctx, Role::BrightWhite, Role::Cyan));
}

}  // namespace

bool changeTrendPeriod(ProgramContext& ctx) {
    // The arrow keys change only this draft, so Esc has nothing to undo in the setup.
    TrendPeriodDraft draft{ctx.setup.trendPeriod};
    bool accepted = false;
    {
        // The box lives only in this inner block, so it is gone before the click and the colour
        // change below.
        BoxOnScreen box = dialogueBox(ctx, "Change Trend Period", Role::Black, Role::Cyan,
                                      {"Trends are currently based on the last    test(s).",
                                       "Use the left/right arrow keys to change the trend period.",
                                       "Then press Enter to accept, or Esc to cancel."});
        showPeriod(ctx, draft.period);
        for (;;) {
            const TrendPeriodStep step = applyKey(draft, trendKey(readKey(ctx, false)));
            if (step == TrendPeriodStep::Changed) {
                showPeriod(ctx, draft.period);
                click(ctx);
            } else if (step != TrendPeriodStep::Ignored) {
                accepted = step == TrendPeriodStep::Accepted;
                break;
            }
        }
    }
    click(ctx);
    setColour(ctx, Role::White, Role::Blue);
    // Accepting the unchanged period also returns false, which spares the caller a recalculation
    // and leaves setupChanged alone.
    if (!accepted || draft.period == ctx.setup.trendPeriod) return false;
    ctx.setup.trendPeriod = static_cast<decltype(ctx.setup.trendPeriod)>(draft.period);
    ctx.setup.setupChanged = true;
    return true;
}

}  // namespace svnx
