// "New SD and Average": asks for the standard deviation and average a graph's marks are
// rescaled to, each moved with the arrow keys.
#include "stats/new_sd_and_average_dialogue.h"

#include <string>
#include <string_view>

#include "logic/text/decimal_text.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::string_view TITLE = "New SD and Average";
constexpr int BOX_TOP = 12, BOX_LEFT = 3, BOX_BOTTOM = 23, BOX_WIDTH = 46;
constexpr int VALUE_ROW = 18;
constexpr int SD_LABEL_COL = 9, SD_COL = 19;  // the SD is reprinted from its leading blank
constexpr int AVERAGE_LABEL_COL = 27, AVERAGE_COL = 42;
constexpr std::string_view SD_LABEL = "SD (1-40):";
constexpr std::string_view AVERAGE_LABEL = "Average (1-99):";

struct Line {
    int row;
    int col;
    std::string_view text;
};
// "Use <= => to make changes." with the two triangles of the keyboard's arrows.
constexpr Line LINES[] = {
    {14, 6, "NOTE: These adjustments are only temporary"},
    {15, 6, "\xCD\xCD\xCD\xCD  and will not alter your file or data"},
    {16, 12, "in memory."},
    {20, 8, "Press Enter to accept default values."},
    {21, 8, "Use \x11\xCD \xCD\x10 to make changes."},
};

constexpr KeyBinding<AdjustKey> KEYS[] = {
    {{ascii::Enter, 0}, AdjustKey::Enter},
    {{ascii::Esc, 0}, AdjustKey::Esc},
    {{0, scan::Left}, AdjustKey::Left},
    {{0, scan::Right}, AdjustKey::Right},
};

AdjustKey meaningOf(Key key) {
    return KeyMap(KEYS).find(key).value_or(AdjustKey::Other);
}

// The SD after its leading blank, blanked to the width of the longest ("39.9") so that a
// shorter value leaves nothing of a longer one; the average right-aligned in two after its
// leading blank. The field being changed is highlighted.
void showValues(ProgramContext& ctx, const AdjustmentDraft& draft) {
    const std::uint8_t normal = colourAttr(ctx, Role::Black, Role::Cyan);
    const std::uint8_t highlight = cursorAttr(ctx);
    const bool onSd = draft.field == AdjustField::Sd;
    const std::string sd = scaledText(draft.sdTenths, 1);
    putText(ctx, VALUE_ROW, SD_COL, " ", normal);
    putText(ctx, VALUE_ROW, SD_COL + 1, sd, onSd ? highlight : normal);
    putText(ctx, VALUE_ROW, SD_COL + 1 + static_cast<int>(sd.size()),
            std::string(5 - sd.size(), ' '), normal);
    std::string average = std::to_string(draft.average);
    if (draft.average < 10) average = " " + average;
    putText(ctx, VALUE_ROW, AVERAGE_COL, " ", normal);
    putText(ctx, VALUE_ROW, AVERAGE_COL + 1, average, onSd ? normal : highlight);
}

}  // namespace

Adjustment askNewSdAndAverage(ProgramContext& ctx) {
    AdjustmentDraft draft = startAdjustmentDraft(ctx.adjustmentMemory);
    AdjustStep end = AdjustStep::Cancelled;
    {
        clearMessage(ctx);
        messageBox(ctx, Role::Black, Role::Cyan, BoxMode::Empty, false, BOX_TOP, BOX_LEFT,
                   BOX_BOTTOM, BOX_WIDTH, TITLE);
        BoxOnScreen box(ctx);
        const std::uint8_t normal = colourAttr(ctx, Role::Black, Role::Cyan);
        for (const Line& line : LINES) putText(ctx, line.row, line.col, line.text, normal);
        putText(ctx, VALUE_ROW, SD_LABEL_COL, SD_LABEL, normal);
        putText(ctx, VALUE_ROW, AVERAGE_LABEL_COL, AVERAGE_LABEL, normal);
        showValues(ctx, draft);
        for (;;) {
            const AdjustStep step = applyAdjustmentKey(draft, meaningOf(readKey(ctx, false)));
            if (step == AdjustStep::Ignored) continue;
            if (step != AdjustStep::Changed) click(ctx);
            if (step == AdjustStep::Accepted || step == AdjustStep::Cancelled) {
                end = step;
                break;
            }
            showValues(ctx, draft);
        }
    }
    setColour(ctx, Role::White, Role::Blue);
    rememberAdjustment(ctx.adjustmentMemory, draft, end);
    if (end != AdjustStep::Accepted) return {};
    return {draft.sdTenths, draft.average};
}

}  // namespace svnx
